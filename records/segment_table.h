#pragma once
#include <cstdint>

// A stage's course in segments: from the start to the first split point,
// between split points, and from the last one to the goal.
constexpr int kSegmentCapacity = 5;

// The fastest time ever ridden over each segment of each stage, in
// hundredths; 0 or below: none yet. A stage's segments count for the split
// points it had when they were ridden; a stage whose count changed starts over.
struct SegmentTable {
  std::int32_t segmentCount[3] = {};  // split points + 1, or 0 for none yet
  std::int32_t best[3][kSegmentCapacity] = {};
};
