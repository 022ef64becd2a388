/*
 * Improves table in place; equal values change nothing, and a stage's time and score may come from
 * different runs.
 */
#include "records/records_merge.h"

void MergeRecords(ScoreTable& table, const ScoreTable& other) {
  for (int stage = 0; stage < 3; ++stage) {
    const std::int32_t theirs = other.fastestTime[stage];
    std::int32_t& ours = table.fastestTime[stage];
    if (IsFastestTime(theirs) && (!IsFastestTime(ours) || theirs < ours)) ours = theirs;
    if (other.highScore[stage] > table.highScore[stage]) table.highScore[stage] = other.highScore[stage];
  }
}
