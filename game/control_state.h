#pragma once
#include <cstdint>
#include <string>

#include "game/pad_bindings.h"
#include "player/input_record.h"

enum class ControlDevice : std::uint8_t { Keyboard, Pad };

// What the pad's A and Start mean depends on whether the player is riding.
// Each keeps the meaning it had when it went down until it is let go, so
// the A that picks Continue does not jump as the ride resumes.
struct PadLatch {
  std::uint32_t before = 0;         // the pad's buttons at the previous sample
  std::uint32_t downWhileRiding = 0;  // held buttons that went down while riding
};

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
  PadBindings padBindings = DefaultPadBindings();
  // For binding by pressing: the key (its name, empty for none) and the pad
  // controls (a PadControlBit mask) freshly pressed since the step before,
  // for the step; and what the polls have seen since.
  char pressedKey[32] = {};
  std::uint32_t padPressed = 0;
  char pressedKeySinceStep[32] = {};
  std::uint32_t padPressedSinceStep = 0;
};
