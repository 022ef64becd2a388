// quindle-shot [--data DIR] [--window WxH] OUTDIR: renders the game's screens with the real
// drawing code and saves them as PNG files (run it under a virtual X server in
// CI). It plays on a scratch copy of the data the game would find, so the
// player's records are never touched.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/command_line.h"
#include "app/data_location.h"
#include "platform/end_signal.h"
#include "platform/log.h"
#include "tools/shot/scratch_data.h"
#include "tools/shot/screen_tour.h"

// As the program is loaded, before any library's initialisers, static
// objects or main: an end signal from the first milliseconds on is a clean
// end (exit 0), not the default kill.
static void InstallEndSignalsAtLoad(int, char**, char**) { InstallEndSignalHandlers(); }
[[gnu::section(".preinit_array"), gnu::used]] static void (*const endSignalsAtLoad)(int, char**, char**) =
    &InstallEndSignalsAtLoad;

int main(int argc, char** argv) {
  const CommandLine line = ParseCommandLine(argc, argv);
  if (line.action != CommandAction::Play || line.operands.size() != 1) {
    std::fprintf(stderr, "usage: quindle-shot [--data DIR] [--window WxH] OUTDIR\n");
    return 2;
  }
  const std::string outDir = std::filesystem::absolute(line.operands[0]).string();
  const DataLookup data = FindDataFolder(ProcessDataSearch(line.dataDir));
  if (data.dataDir.empty()) {
    LogLine(data.problem);
    return 1;
  }
  int saved = 0;
  bool closed = false;
  {
    shot::ScratchData scratch(data.dataDir);
    if (!scratch.Ready()) return 1;
    if (!EndSignalled()) saved = shot::RunScreenTour(outDir, line.windowWidth, line.windowHeight, closed);
  }
  if (closed || EndSignalled()) {
    std::printf("quindle-shot: asked to end; saved %d screenshots in %s\n", std::max(saved, 0),
                outDir.c_str());
    return 0;
  }
  if (saved < 0) {
    std::fprintf(stderr, "quindle-shot: no OpenGL window could be opened\n");
    return 1;
  }
  std::printf("saved %d screenshots in %s\n", saved, outDir.c_str());
  return 0;
}
