#pragma once
#include <cstdint>

#include "records/segment_table.h"
#include "stage/split_gates.h"

// The race clock's time at each split point passed, in hundredths.
struct SplitTimes {
  std::int32_t passed = 0;  // split points passed, in order
  std::int32_t hundredths[kSplitGateCapacity] = {};
};

// What is shown for a while after a split point is passed.
struct SplitNotice {
  std::int32_t gate = -1;  // -1: nothing shown
  std::int32_t stepsLeft = 0;
  std::int32_t hundredths = 0;
  bool againstRecord = false;  // the record run passed this point too
  std::int32_t difference = 0;  // hundredths against the record run's; below 0 faster
};

// Split times of the stage being ridden, against its record run.
struct SplitState {
  SplitGateSet gates;  // the stage last entered
  SplitTimes run;      // this run, so far
  SplitTimes recordRun;  // where the record run passed each point, ridden again at the intro
  bool recordRunTimed = false;
  // Which record run recordRun was taken from, so a retry need not ride it again.
  std::int32_t timedStage = -1;
  std::uint32_t timedSeed = 0;
  std::int32_t timedFrames = 0;
  std::int32_t timedHundredths = 0;
  SplitNotice notice;
  SegmentTable best;  // every stage's best segments, from the records folder
  bool bestChanged = false;  // improved since the last save
};
