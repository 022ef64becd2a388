/*
 * Checks how one frame of keyboard and gamepad state becomes an input record. SampleInput takes
 * the previous record, the lasting control state and two flags, riding and panelOpen, which decide
 * what some pad buttons mean. The table test samples single frames from rest; the later tests
 * chain frames, because a button held while the flags change must keep the meaning it had when it
 * went down. A pad's request for Escape is reported in the control state, not as a button in the
 * record.
 */
#include <gtest/gtest.h>

#include <vector>

#include "flow/input.h"
#include "platform/headless/headless_system.h"

namespace {

// Builds the expected mask with the record's own Bit, so the table does not depend on the order of
// the buttons. An empty list gives 0.
constexpr std::uint16_t Bits(std::initializer_list<Button> buttons) {
  std::uint16_t bits = 0;
  for (Button b : buttons) bits |= InputRecord::Bit(b);
  return bits;
}

// PadAxis::Count means that no axis is moved, in which case the value is ignored.
PadState Pad(std::initializer_list<PadButton> buttons, PadAxis axis = PadAxis::Count,
             std::int16_t value = 0) {
  PadState pad;
  for (PadButton b : buttons) pad.buttons |= PadState::Bit(b);
  if (axis != PadAxis::Count) pad.axes[static_cast<int>(axis)] = value;
  return pad;
}

// One frame from rest: what the keys and the pad make of it.
TEST(Input, KeysAndPadMakeTheRecord) {
  struct Case {
    const char* name;
    std::vector<Key> keys;
    PadState pad;
    bool riding;
    bool panelOpen;
    std::uint16_t held;
    bool escape;
  };
  // Values on both sides bracket the thresholds without fixing them: the stick does nothing at
  // 9000 and steers at 12000, the trigger does nothing at 5000 and accelerates at 20000. Negative
  // Y is up. The stick-left row uses -32768, whose negation does not fit in 16 bits.
  const std::vector<Case> cases = {
      {"Z accelerates", {Key::Z}, {}, true, false, Bits({Button::Accelerate}), false},
      {"Enter and Left", {Key::Enter, Key::Left}, {}, false, false, Bits({Button::Enter, Button::Left}), false},
      {"P silences", {Key::P}, {}, true, false, Bits({Button::Music}), false},
      {"A jumps while riding", {}, Pad({PadButton::A}), true, false, Bits({Button::Jump}), false},
      {"A confirms in a menu", {}, Pad({PadButton::A}), false, false, Bits({Button::Enter}), false},
      {"A confirms in a panel", {}, Pad({PadButton::A}), false, true, Bits({Button::Enter}), false},
      {"Start confirms in a menu", {}, Pad({PadButton::Start}), false, false, Bits({Button::Enter}), false},
      {"Start pauses a ride", {}, Pad({PadButton::Start}), true, false, 0, true},
      {"B backs out of a panel", {}, Pad({PadButton::B}), false, true, 0, true},
      {"B does nothing while riding", {}, Pad({PadButton::B}), true, false, 0, false},
      {"Back is Escape", {}, Pad({PadButton::Back}), false, false, 0, true},
      {"X accelerates", {}, Pad({PadButton::X}), true, false, Bits({Button::Accelerate}), false},
      {"right trigger accelerates", {}, Pad({}, PadAxis::TriggerRight, 20000), true, false,
       Bits({Button::Accelerate}), false},
      {"a touch of the trigger does not", {}, Pad({}, PadAxis::TriggerRight, 5000), true, false, 0, false},
      {"left trigger does not", {}, Pad({}, PadAxis::TriggerLeft, 32767), true, false, 0, false},
      {"stick inside the dead zone", {}, Pad({}, PadAxis::LeftX, 9000), true, false, 0, false},
      {"stick right", {}, Pad({}, PadAxis::LeftX, 12000), true, false, Bits({Button::Right}), false},
      {"stick left", {}, Pad({}, PadAxis::LeftX, -32768), true, false, Bits({Button::Left}), false},
      {"stick up", {}, Pad({}, PadAxis::LeftY, -20000), false, false, Bits({Button::Up}), false},
      {"stick down", {}, Pad({}, PadAxis::LeftY, 20000), true, false, Bits({Button::Down}), false},
      {"right stick steers nothing", {}, Pad({}, PadAxis::RightX, 32767), true, false, 0, false},
      {"d-pad", {}, Pad({PadButton::DpadUp, PadButton::DpadLeft}), false, false,
       Bits({Button::Up, Button::Left}), false},
      {"key and pad together", {Key::Left}, Pad({PadButton::DpadRight, PadButton::A}), true, false,
       Bits({Button::Left, Button::Right, Button::Jump}), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessSystem system;
    for (Key key : c.keys) system.SetKey(key, true);
    system.pad = c.pad;
    ControlState controls;
    const InputRecord record = SampleInput(system, InputRecord{}, controls, c.riding, c.panelOpen);
    EXPECT_EQ(record.held, c.held);
    // The previous record is empty, so whatever is held in this frame was also just pressed.
    EXPECT_EQ(record.pressed, c.held);
    EXPECT_EQ(controls.padAskedEscape, c.escape);
  }
}

// Sample frames in turn on one system and one control state.
struct Frames {
  HeadlessSystem system;
  ControlState controls;
  InputRecord record;
  // Each result becomes the previous record of the next call, which is what separates a press from
  // a hold. The pad is replaced on each call, while keys set on the system stay down.
  InputRecord Next(PadState pad, bool riding, bool panelOpen = false) {
    system.pad = pad;
    record = SampleInput(system, record, controls, riding, panelOpen);
    return record;
  }
};

// A goes down as Enter and must stay Enter until released, even though riding would make a new
// press of it Jump.
TEST(Input, APressedInAPanelDoesNotJumpWhenTheRideResumes) {
  Frames f;
  EXPECT_TRUE(f.Next(Pad({PadButton::A}), false, true).Pressed(Button::Enter));  // Continue
  const InputRecord held = f.Next(Pad({PadButton::A}), true);  // riding again, A still down
  EXPECT_FALSE(held.Held(Button::Jump));
  EXPECT_TRUE(held.Held(Button::Enter));
  // A frame with A up is needed before the next press can take the riding meaning.
  f.Next(Pad({}), true);
  EXPECT_TRUE(f.Next(Pad({PadButton::A}), true).Pressed(Button::Jump));  // a fresh A jumps
}

// The same rule for Start: pressed in the ride it asks for Escape, and while still held it must
// not turn into Enter in the panel.
TEST(Input, StartThatPausedDoesNotConfirmInThePanel) {
  Frames f;
  f.Next(Pad({PadButton::Start}), true);
  ASSERT_TRUE(f.controls.padAskedEscape);
  const InputRecord inPanel = f.Next(Pad({PadButton::Start}), false, true);
  EXPECT_FALSE(inPanel.Held(Button::Enter));
  EXPECT_FALSE(f.controls.padAskedEscape);  // held, not pressed again
  f.Next(Pad({}), false, true);
  EXPECT_TRUE(f.Next(Pad({PadButton::Start}), false, true).Pressed(Button::Enter));
}

TEST(Input, TheLastDeviceUsedIsTheOneThatPressedSomething) {
  Frames f;
  EXPECT_EQ(f.controls.lastUsed, ControlDevice::Keyboard);
  // 5000 lies inside the dead zone, so it does not count as using the pad.
  f.Next(Pad({}, PadAxis::LeftX, 5000), true);  // a stick at rest drifting
  EXPECT_EQ(f.controls.lastUsed, ControlDevice::Keyboard);
  f.Next(Pad({PadButton::X}), true);
  EXPECT_EQ(f.controls.lastUsed, ControlDevice::Pad);
  f.system.SetKey(Key::Left, true);
  // X was already down, so the new key is the only press in this frame and the keyboard takes
  // over.
  f.Next(Pad({PadButton::X}), true);
  EXPECT_EQ(f.controls.lastUsed, ControlDevice::Keyboard);
  f.Next(Pad({PadButton::X}), true);  // both only held: no change
  EXPECT_EQ(f.controls.lastUsed, ControlDevice::Keyboard);
}

}  // namespace
