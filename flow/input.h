#pragma once
#include <cstdint>
#include <string>

#include "platform/system.h"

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

// How far a stick must lean, and a trigger be pulled, to count (of 32767).
constexpr int kStickDeadZone = 10000;
constexpr int kTriggerThreshold = 8000;

enum class ControlDevice : std::uint8_t { Keyboard, Pad };

// What the pad's A and Start mean depends on whether the player is riding.
// Each keeps the meaning it had when it went down until it is let go, so
// the A that picks Continue does not jump as the ride resumes.
struct PadLatch {
  std::uint32_t before = 0;         // the pad's buttons at the previous sample
  std::uint32_t downWhileRiding = 0;  // held buttons that went down while riding
};

// What the pad asks of one frame.
struct PadFrame {
  std::uint16_t held = 0;  // InputRecord bits
  bool escape = false;     // acts as Escape: pause, back out, the quit question
};

// Riding (a run with no panel open): A jumps, Start pauses. Elsewhere A and
// Start confirm. D-pad and left stick move; right trigger or X accelerates;
// B backs out of an open panel; Back is Escape.
PadFrame ReadPad(const PadState& pad, PadLatch& latch, bool riding, bool panelOpen);

// The controls' own records: bindings' labels for the screen, the pad's
// latch, and which device was used last.
struct ControlState {
  std::string keyLabels[kButtonCount];  // empty: the default key's label
  PadLatch pad;
  ControlDevice lastUsed = ControlDevice::Keyboard;
  bool padAskedEscape = false;  // at the last poll
  // What the polls saw: at the latest, and at any since the last step took
  // its record, so a press that comes and goes between two steps is seen.
  std::uint16_t keysNow = 0;
  std::uint16_t padNow = 0;
  std::uint16_t keysSinceStep = 0;
  std::uint16_t padSinceStep = 0;
};

// Which key stands for each button.
Key KeyOf(Button button);

// The record for this frame from the keys held now and the previous record.
InputRecord SampleInput(SystemPlatform& system, const InputRecord& previous);
// Keys and pads together: the new record, with the pad's wishes in controls.
InputRecord SampleInput(SystemPlatform& system, const InputRecord& previous,
                        ControlState& controls, bool riding, bool panelOpen);
// Reads the keys and pads into the controls, once a frame; the pad's wishes
// in controls.
void PollControls(SystemPlatform& system, ControlState& controls, bool riding, bool panelOpen);
// A step's record: every button held at some poll since the last step.
// Buttons let go since then are up for the next step.
InputRecord TakeStepInput(ControlState& controls, const InputRecord& previous);
