#pragma once
#include <cstdint>
#include <string>

#include "flow/pad_controls.h"
#include "game/control_state.h"
#include "platform/system.h"
#include "player/input_record.h"

// How far a stick must lean, and a trigger be pulled, to count (of 32767).
constexpr int kStickDeadZone = 10000;
constexpr int kTriggerThreshold = 8000;

// What the pad asks of one frame.
struct PadFrame {
  std::uint16_t held = 0;  // InputRecord bits
  bool escape = false;     // acts as Escape: pause, back out, the quit question
};

// Riding (a run with no panel open): A means its binding (jump), Start pauses.
// Elsewhere A and Start confirm. D-pad and left stick move; the ride's
// buttons are held by their bound controls (X or right trigger accelerates);
// B backs out of an open panel; Back is Escape.
PadFrame ReadPad(const PadState& pad, PadLatch& latch, bool riding, bool panelOpen);
PadFrame ReadPad(const PadState& pad, PadLatch& latch, bool riding, bool panelOpen,
                 const PadBindings& bindings);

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
