#pragma once
#include <cstdint>

#include "platform/math.h"

// The most split points a stage has.
constexpr int kSplitGateCapacity = 4;

// A split point: a line across the course that the ball crosses riding
// forwards; a banner hangs above it.
struct SplitGate {
  Vec3 centre;             // on the floor, midway between the walls
  float forwardX = 0.0f;   // the way the course runs through it, a unit
  float forwardZ = 1.0f;   // vector on the ground
  float halfWidth = 0.0f;  // from the centre to either wall
};

// The split points of the stage last entered, in riding order.
struct SplitGateSet {
  SplitGate gates[kSplitGateCapacity];
  std::int32_t count = 0;
};

// Fills the set from the stage's split file (stage 0..2), "x y z fx fz w" a
// point. A missing file leaves the stage without split points (one line);
// a record that cannot be read, or one no stage could hold, ends the list.
void ReadSplitFile(SplitGateSet& set, int stage);
// The same from a given path, for tests and tools.
void ReadSplitFileAt(SplitGateSet& set, const char* path);
// Whether a ball moving from `from` to `to` in one update crossed the gate
// forwards, between its ends and not far above or below its floor.
bool CrossesGate(const SplitGate& gate, const Vec3& from, const Vec3& to);
