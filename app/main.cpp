#include <cstdio>
#include <string>

#include "app/command_line.h"
#include "app/game_folders.h"
#include "app/message_loop.h"
#include "app/startup.h"
#include "platform/log.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/sdl/sdl_system.h"

namespace {

constexpr const char* kUsage = "usage: quindle [--data DIR] [--help] [--version]";

void PrintHelp(const DataLookup& data) {
  std::printf(
      "%s\n"
      "Ride a big ball through three circus stages, against the clock.\n"
      "\n"
      "  --data DIR   play with the data folder DIR (or DIR/data)\n"
      "  --help       show this help, the data folder and the records file in use\n"
      "  --version    show the version\n"
      "\n",
      kUsage);
  if (data.dataDir.empty()) {
    std::printf("data:    none found (%s)\n", data.problem.c_str());
    return;
  }
  std::printf("data:    %s\n", data.dataDir.c_str());
  std::printf("records: %s\n", RecordsLocationFor(data).scoreFile.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  const CommandLine line = ParseCommandLine(argc, argv);
  if (line.action == CommandAction::Fail || !line.operands.empty()) {
    LogLine(line.action == CommandAction::Fail ? line.error
                                               : "unexpected argument " + line.operands.front());
    std::fprintf(stderr, "%s\n", kUsage);
    return kExitUsage;
  }
  if (line.action == CommandAction::Version) {
    std::printf("quindle %s\n", GameVersion());
    return kExitOk;
  }

  if (line.action == CommandAction::Help) {
    PrintHelp(FindDataFolder(ProcessDataSearch(line.dataDir)));
    return kExitOk;
  }
  RecordsLocation records;
  std::string problem;
  if (!SettleInDataFolder(line.dataDir, records, problem)) {
    TryShowSdlErrorBox(("QUINDLE cannot start.\n\n" + problem).c_str());
    return kExitFailure;
  }

  SdlPlatform platform;
  if (!platform.Open()) return kExitFailure;
  {
    Game game(platform.Services());
    game.recordsLocation = records;
    StartGame(game);
    RunMessageLoop(game);
    ShutdownGame(game);
  }
  platform.Close();
  return kExitOk;
}
