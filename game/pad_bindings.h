#pragma once
#include <cstdint>

#include "platform/system.h"
#include "player/input_record.h"

// The pad controls a game button may be bound to: the PadButtons, and the two
// triggers pulled past the threshold as two more. A binding is a mask of them.
constexpr int kPadLeftTrigger = static_cast<int>(PadButton::Count);
constexpr int kPadRightTrigger = kPadLeftTrigger + 1;
constexpr int kPadControlCount = kPadRightTrigger + 1;

constexpr std::uint32_t PadControlBit(int control) { return 1u << static_cast<unsigned>(control); }
constexpr std::uint32_t PadControlBit(PadButton button) {
  return PadControlBit(static_cast<int>(button));
}

// The pad controls each of the ride's buttons is bound to (a PadControlBit
// mask); the other buttons keep the pad's fixed menu controls.
struct PadBindings {
  std::uint32_t controls[kButtonCount] = {};
};
// Whether the button's pad controls may be rebound: Accelerate, Jump, Music,
// Ghost and Watch.
bool PadBindableButton(Button button);
// X or the right trigger accelerates, A jumps; nothing else is bound.
PadBindings DefaultPadBindings();
