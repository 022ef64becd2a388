#pragma once
#include <string>
#include <vector>

#include "app/records_location.h"
#include "game/game.h"
#include "tools/bot/play_stage.h"

namespace bot {

// `--replay FILE` and `--record FILE`, as absolute paths: the bot moves to
// the data folder's parent before it reads or writes them.
struct ReplayOptions {
  std::string replayFile;
  std::string recordFile;
  bool incomplete = false;  // an option without its file
};

// Takes the replay options out of the command line; the rest is left for
// the usual options and operands.
std::vector<const char*> TakeReplayOptions(int argc, char** argv, ReplayOptions& options);

// Re-simulates the replay from its stage, seed and inputs and prints the
// result line: exit 0 when it reproduces the time and score the file holds,
// 1 when not, 2 when the file is refused (damaged, or not a run the game can
// produce). A version 1 replay's own start is used as given, and said so.
int VerifyReplay(const std::string& path, const RecordsLocation& records);

// Keeps the bot's finished run as a replay; false (logged) when it cannot.
bool WriteBotRun(Game& game, const RunReport& report, const std::string& path);

}  // namespace bot
