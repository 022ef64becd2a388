/*
 * Runs the program from the command line to the exit code. Help, version and usage errors end
 * before a window is opened. Otherwise the data folder is entered, the settings are read, files
 * start loading in the background and the platform opens, and only then is the Game built on the
 * platform's services. The end signal is checked between these stages, so an early request to stop
 * skips what has not begun.
 */
#include <cstdio>
#include <memory>
#include <string>

#include "app/apply_display.h"
#include "app/command_line.h"
#include "app/game_folders.h"
#include "app/message_loop.h"
#include "app/settings_file.h"
#include "app/startup.h"
#include "app/user_files.h"
#include "flow/frame_clock.h"
#include "flow/game_assets.h"
#include "platform/end_signal.h"
#include "platform/files_ahead.h"
#include "platform/log.h"
#include "platform/one_heap.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/sdl/sdl_system.h"

namespace {

constexpr const char* kUsage =
    "usage: quindle [--data DIR] [--config FILE] [--fullscreen] [--window WxH] [--help] [--version]";

std::string SettingsFileOf(const CommandLine& line) {
  return line.configFile.empty() ? SettingsFilePath(ProcessUserFolders()) : line.configFile;
}

// The settings file, then the command line on top for this run.
Settings SettingsForRun(const CommandLine& line) {
  Settings settings;
  const std::string file = SettingsFileOf(line);
  // The flag is true when the file is the usual one and false when --config named it.
  if (!file.empty()) LoadSettingsFile(file, line.configFile.empty(), settings);
  if (line.fullscreen) settings.fullscreen = true;
  // Zero means no --window was given. The parser sets both sizes or neither, so the width speaks
  // for the height.
  if (line.windowWidth > 0) {
    settings.windowWidth = line.windowWidth;
    settings.windowHeight = line.windowHeight;
  }
  return settings;
}

void PrintHelp(const DataLookup& data, const CommandLine& line) {
  std::printf(
      "%s\n"
      "Ride a big ball through three circus stages, against the clock.\n"
      "\n"
      "  --data DIR     play with the data folder DIR (or DIR/data)\n"
      "  --config FILE  read the settings from FILE for this run\n"
      "  --fullscreen   play in desktop fullscreen this run\n"
      "  --window WxH   open a window of W x H pixels this run, like 1280x960\n"
      "  --help         show this help, the data folder, the records and settings files\n"
      "  --version      show the version\n"
      "\n",
      kUsage);
  // The records path is worked out from the data folder, so without one the report stops here.
  if (data.dataDir.empty()) {
    std::printf("data:    none found (%s)\n", data.problem.c_str());
    return;
  }
  std::printf("data:    %s\n", data.dataDir.c_str());
  std::printf("records: %s\n", RecordsLocationFor(data).scoreFile.c_str());
  std::printf("settings: %s\n", SettingsFileOf(line).c_str());
}

}  // namespace

// As the program is loaded, before any library's initialisers, static
// objects or main: an end signal from the first milliseconds on is a clean
// end (exit 0), not the default kill.
static void InstallEndSignalsAtLoad(int, char**, char**) { InstallEndSignalHandlers(); }
// The loader runs .preinit_array entries before the constructors of shared libraries, and accepts
// them only in an executable. Nothing refers to this pointer by name, so without gnu::used it
// could be dropped.
[[gnu::section(".preinit_array"), gnu::used]] static void (*const endSignalsAtLoad)(int, char**, char**) =
    &InstallEndSignalsAtLoad;

int main(int argc, char** argv) {
  ShareOneHeap();
  const CommandLine line = ParseCommandLine(argc, argv);
  // The parser only collects operands, and the game takes none. This test comes before help and
  // version, so "quindle --help extra" is a usage error.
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
    // Only looks for the data: help does not change the working directory.
    PrintHelp(FindDataFolder(ProcessDataSearch(line.dataDir)), line);
    return kExitOk;
  }
  RecordsLocation records;
  std::string problem;
  if (EndSignalled()) return kExitOk;
  if (!SettleInDataFolder(line.dataDir, records, problem)) {
    TryShowSdlErrorBox(("QUINDLE cannot start.\n\n" + problem).c_str());
    return kExitFailure;
  }

  const Settings settings = SettingsForRun(line);
  // The start-up's files are read while the window and the driver come up;
  // this forks the mesh helper first, while the game is small and alone.
  auto ahead = std::make_unique<FilesAhead>();
  // Comes after SettleInDataFolder, so that data/... paths already resolve.
  ahead->Start(StartupFiles());
  SdlPlatform platform;
  if (!platform.Open(DisplayOf(settings))) return kExitFailure;
  // A signal that came while the window opened skips the game but still reaches Close below. The
  // block also destroys the Game before Close, as the game holds pointers to the platform's
  // devices.
  if (!EndSignalled()) {
    Game game(platform.Services());
    game.settings = settings;
    game.flow.frameClock.frameIntervalUs =
        FrameIntervalUs(settings.frameCap, settings.vsync, platform.Pacing());
    // The hook keeps a reference to platform, which is valid because platform is declared before
    // game and outlives it.
    game.settingsHooks.applyDisplay = [&platform](Game& g) { ApplyDisplay(g, platform); };
    game.ghost.shown = settings.ghost;
    game.recordsLocation = records;
    game.screenshotFolder = ScreenshotFolder(ProcessUserFolders());
    const bool started = StartGame(game, ahead.get());
    // Released before the first frame, as the files read ahead serve only StartGame.
    ahead.reset();
    if (started) RunMessageLoop(game);
    ShutdownGame(game);
  }
  platform.Close();
  return kExitOk;
}
