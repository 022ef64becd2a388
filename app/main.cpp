#include <cstdio>
#include <string>

#include "app/command_line.h"
#include "app/data_location.h"
#include "app/message_loop.h"
#include "app/records_location.h"
#include "app/startup.h"
#include "platform/log.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/sdl/sdl_system.h"

namespace {

constexpr const char* kUsage = "usage: quindle [--data DIR] [--help] [--version]";

RecordsLocation RecordsFor(const DataLookup& data) {
  return ChooseRecordsLocation(data.dataDir, data.installed, RecordsFolderWritable(data.dataDir),
                               ProcessUserFolders());
}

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
  std::printf("records: %s\n", RecordsFor(data).scoreFile.c_str());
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

  const DataLookup data = FindDataFolder(ProcessDataSearch(line.dataDir));
  if (line.action == CommandAction::Help) {
    PrintHelp(data);
    return kExitOk;
  }
  if (data.dataDir.empty()) {
    LogLine(data.problem);
    TryShowSdlErrorBox(("QUINDLE cannot find its data.\n\n" + data.problem).c_str());
    return kExitFailure;
  }
  const RecordsLocation records = RecordsFor(data);
  if (!EnterDataFolder(data.dataDir)) return kExitFailure;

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
