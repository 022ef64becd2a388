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

// The sum of a stage's best segments once every one has been ridden, else 0.
constexpr std::int32_t BestPossibleTime(const SegmentTable& table, int stage) {
  if (stage < 0 || stage > 2) return 0;
  const std::int32_t count = table.segmentCount[stage];
  if (count <= 0 || count > kSegmentCapacity) return 0;
  std::int32_t sum = 0;
  for (int i = 0; i < count; ++i) {
    if (table.best[stage][i] <= 0) return 0;
    sum += table.best[stage][i];
  }
  return sum;
}
