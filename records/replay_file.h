#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "records/replay.h"

// What new replays are written as; version 1 still reads.
constexpr std::uint16_t kReplayFormatVersion = 2;
constexpr std::uint16_t kOldReplayFormatVersion = 1;
constexpr std::uint16_t kGameVersion = 104;

enum class ReplayProblem {
  None,
  TooShort,
  NotAReplay,
  OtherFormatVersion,
  OtherGameVersion,
  BadChecksum,
  BadStage,
  WrongStage,
  BadRecords,
  TooLarge,
  Unreadable,
  NotAGameRun,  // well formed, but a start no ride of the game can leave behind
};

// FNV-1a over the bytes: the last four bytes of a replay hold it for all before them.
std::uint32_t ReplayChecksum(const std::uint8_t* bytes, std::size_t size);

// One line's worth: what is wrong with the file.
const char* ReplayProblemText(ReplayProblem problem);

// The replay file's bytes, in the replay's own format version; false when the
// run has more frames than a replay keeps. Version 2 keeps no start: it is the stage's.
bool EncodeReplay(const Replay& replay, std::vector<std::uint8_t>& bytes);
// Fills `replay` from the bytes; on any problem `replay` is left unusable.
ReplayProblem DecodeReplay(const std::uint8_t* bytes, std::size_t size, Replay& replay);

// Reads and checks a replay; expectedStage -1 takes any stage. Logs one line
// for a file that is there but refused; a missing file is no replay, quietly.
ReplayProblem ReadReplayFile(const std::string& path, int expectedStage, Replay& replay);
// Writes beside the old file and renames over it only when the new one is
// complete on disk; logs one line and returns false (old file intact) otherwise.
bool WriteReplayFile(const Replay& replay, const std::string& path);

// stageN.replay in the folder that holds the score file.
std::string ReplayPathBeside(const std::string& scoreFilePath, int stage);
