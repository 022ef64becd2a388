#pragma once
#include <cstdint>

#include "records/replay.h"

// The run being ridden, kept as a replay, and the stage's record run that
// the ghost rides or the watch plays.
struct ReplayState {
  Replay recording;
  bool recordingOn = false;  // off while watching, and once a run outgrows the buffer
  Replay recordRun;
  bool recordRunLoaded = false;
  bool watching = false;  // the record run plays the player; nothing is recorded or scored
  std::int32_t playbackFrame = 0;
  std::uint8_t playbackHeld = 0;  // the buttons of the frame played before
  bool recordRunKept[3] = {};  // per stage: a record run lies beside the records to watch
};
