#include "flow/input.h"

Key KeyOf(Button button) {
  switch (button) {
    case Button::Up: return Key::Up;
    case Button::Down: return Key::Down;
    case Button::Left: return Key::Left;
    case Button::Right: return Key::Right;
    case Button::Accelerate: return Key::Z;
    case Button::Jump: return Key::Space;
    case Button::Enter: return Key::Enter;
    case Button::Music: return Key::P;
    case Button::Yes: return Key::Y;
    case Button::No: return Key::N;
    case Button::Ghost: return Key::G;
    case Button::Watch: return Key::R;
    case Button::Count: break;
  }
  return Key::Count;
}

InputRecord SampleInput(SystemPlatform& system, const InputRecord& previous) {
  InputRecord record;
  for (int i = 0; i < static_cast<int>(Button::Count); ++i) {
    const Button button = static_cast<Button>(i);
    if (system.KeyDown(KeyOf(button))) record.held |= InputRecord::Bit(button);
  }
  record.pressed = static_cast<std::uint16_t>(record.held & ~previous.held);
  return record;
}
