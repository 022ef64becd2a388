#pragma once
#include <cstdint>

// The game's buttons. Escape is not one: it is a window event that asks the
// quit question. The ride reads the first eight, which is all a replay keeps;
// Ghost shows or hides the ghost, Watch plays a stage's record run.
enum class Button : std::uint8_t {
  Up,
  Down,
  Left,
  Right,
  Accelerate,
  Jump,
  Enter,
  Music,
  Yes,  // answers the quit question
  No,
  Ghost,
  Watch,
  Count
};
constexpr int kButtonCount = static_cast<int>(Button::Count);

// Everything the game reads of its controls in one frame, sampled once at the
// top of the frame. A run is its sequence of these.
struct InputRecord {
  std::uint16_t held = 0;     // one bit per Button: down this frame
  std::uint16_t pressed = 0;  // went down since the previous sample

  static constexpr std::uint16_t Bit(Button button) {
    return static_cast<std::uint16_t>(1u << static_cast<unsigned>(button));
  }
  bool Held(Button button) const { return (held & Bit(button)) != 0; }
  bool Pressed(Button button) const { return (pressed & Bit(button)) != 0; }
};
