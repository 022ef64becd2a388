/*
 * Turns keys and pad controls into the input record of a step. PollControls gathers what is held
 * at each poll into the since-step masks of ControlState, and TakeStepInput empties them into one
 * record, so a tap that begins and ends between two steps still counts. ReadPad keeps a latch from
 * poll to poll, which settles whether a pad button has its riding meaning.
 */
#include "flow/input.h"

namespace {

std::uint16_t KeysHeld(SystemPlatform& system) {
  std::uint16_t held = 0;
  for (int i = 0; i < kButtonCount; ++i) {
    const Button button = static_cast<Button>(i);
    if (system.KeyDown(KeyOf(button))) held |= InputRecord::Bit(button);
  }
  return held;
}

}  // namespace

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

// Call it once per poll: it stores the buttons in the latch, so a second call with the same pad
// state finds no fresh press and loses the escape.
PadFrame ReadPad(const PadState& pad, PadLatch& latch, bool riding, bool panelOpen) {
  const std::uint32_t fresh = pad.buttons & ~latch.before;
  // A button keeps the meaning it had when it went down, until it is let go. Start pressed while
  // riding asks for the pause; still held once riding is false, its bit stays set, so it does not
  // also count as Enter.
  latch.downWhileRiding = (latch.downWhileRiding & pad.buttons) | (riding ? fresh : 0u);
  latch.before = pad.buttons;

  PadFrame frame;
  const auto hold = [&](Button button, bool down) {
    if (down) frame.held |= InputRecord::Bit(button);
  };
  const auto ridingMeaning = [&](PadButton button) {
    return (latch.downWhileRiding & PadState::Bit(button)) != 0;
  };
  // Up is the negative side of the stick's Y axis. The limits are strict: -10001 counts as Up,
  // -10000 does not.
  hold(Button::Up, pad.Down(PadButton::DpadUp) || pad.Axis(PadAxis::LeftY) < -kStickDeadZone);
  hold(Button::Down, pad.Down(PadButton::DpadDown) || pad.Axis(PadAxis::LeftY) > kStickDeadZone);
  hold(Button::Left, pad.Down(PadButton::DpadLeft) || pad.Axis(PadAxis::LeftX) < -kStickDeadZone);
  hold(Button::Right, pad.Down(PadButton::DpadRight) || pad.Axis(PadAxis::LeftX) > kStickDeadZone);
  hold(Button::Accelerate,
       pad.Down(PadButton::X) || pad.Axis(PadAxis::TriggerRight) > kTriggerThreshold);
  // One press of A gives Jump or Enter, never both.
  if (pad.Down(PadButton::A)) hold(ridingMeaning(PadButton::A) ? Button::Jump : Button::Enter, true);
  hold(Button::Enter, pad.Down(PadButton::Start) && !ridingMeaning(PadButton::Start));

  const auto freshly = [&](PadButton button) { return (fresh & PadState::Bit(button)) != 0; };
  // Built from fresh presses only, so holding the button does not ask again at the next poll.
  frame.escape = (riding && freshly(PadButton::Start)) || (panelOpen && freshly(PadButton::B)) ||
                 freshly(PadButton::Back);
  return frame;
}

InputRecord SampleInput(SystemPlatform& system, const InputRecord& previous) {
  InputRecord record;
  record.held = KeysHeld(system);
  // A button is pressed only in the record where it goes from up to down: held 0110 after 0010
  // gives pressed 0100.
  record.pressed = static_cast<std::uint16_t>(record.held & ~previous.held);
  return record;
}

InputRecord SampleInput(SystemPlatform& system, const InputRecord& previous,
                        ControlState& controls, bool riding, bool panelOpen) {
  PollControls(system, controls, riding, panelOpen);
  const InputRecord record = TakeStepInput(controls, previous);
  // A key pressed in the same step may just have made the keyboard the last device used; the pad's
  // escape takes precedence.
  if (controls.padAskedEscape) controls.lastUsed = ControlDevice::Pad;
  return record;
}

void PollControls(SystemPlatform& system, ControlState& controls, bool riding, bool panelOpen) {
  const PadFrame pad = ReadPad(system.Pad(), controls.pad, riding, panelOpen);
  controls.keysNow = KeysHeld(system);
  controls.padNow = pad.held;
  controls.keysSinceStep |= controls.keysNow;
  controls.padSinceStep |= controls.padNow;
  // Replaced at each poll, not gathered like the held buttons, so it speaks for the latest poll
  // alone.
  controls.padAskedEscape = pad.escape;
  if (pad.escape) controls.lastUsed = ControlDevice::Pad;
}

InputRecord TakeStepInput(ControlState& controls, const InputRecord& previous) {
  // Held at the latest poll, or at one since the last step.
  const std::uint16_t keys = controls.keysSinceStep | controls.keysNow;
  const std::uint16_t pad = controls.padSinceStep | controls.padNow;
  // Only the gathered bits are cleared. If a second step follows without a poll in between,
  // keysNow and padNow still report a button that is held, so it is neither let go nor pressed
  // anew.
  controls.keysSinceStep = 0;
  controls.padSinceStep = 0;
  InputRecord record;
  record.held = static_cast<std::uint16_t>(keys | pad);
  record.pressed = static_cast<std::uint16_t>(record.held & ~previous.held);
  // Only a fresh press changes the device; a button that stays held does not. When both devices
  // press in one step the pad wins, being tested last.
  if ((keys & record.pressed) != 0) controls.lastUsed = ControlDevice::Keyboard;
  if ((pad & record.pressed) != 0) controls.lastUsed = ControlDevice::Pad;
  return record;
}
