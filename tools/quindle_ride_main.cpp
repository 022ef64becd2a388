// quindle-ride STAGE SECONDS [WxH [SCALE]]: plays like the game does, at one frame per
// 16 ms of real time, on the real window, OpenGL and sound devices, with the
// keys scripted: STAGE 0 stays on the title, 1..3 goes into that stage and
// the bot's autopilot rides it. After SECONDS of it, prints one line with the
// frames drawn, the median and p95 GL draw calls and main-thread CPU per
// frame. The way there (title to play) is run flat out and not counted.
// WxH is the window's size (default 640x480), SCALE the render scale (default
// auto), so that the ride can be measured at the sizes players use.
// quindle-ride startup: starts the game, draws the first frame and prints
// the peak resident memory and the number of threads at that point.
#include <dlfcn.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <memory>
#include <vector>

#include "flow/game_assets.h"
#include "platform/end_signal.h"
#include "platform/files_ahead.h"
#include "platform/one_heap.h"
#include "platform/sdl/gl_graphics.h"
#include "platform/sdl/sdl_platform.h"
#include "tools/ride/game_display.h"
#include "tools/ride/scripted_ride.h"

namespace {

double ThreadMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

template <typename T>
T Percentile(std::vector<T> values, double p) {
  if (values.empty()) return T{};
  std::sort(values.begin(), values.end());
  return values[static_cast<std::size_t>(p * static_cast<double>(values.size() - 1))];
}

void SleepUntil(timespec& deadline, long stepNs) {
  deadline.tv_nsec += stepNs;
  while (deadline.tv_nsec >= 1000000000L) {
    deadline.tv_nsec -= 1000000000L;
    ++deadline.tv_sec;
  }
  clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr);
}

int ThreadCount() {
  int count = 0;
  DIR* dir = opendir("/proc/self/task");
  if (dir == nullptr) return 0;
  for (dirent* entry = readdir(dir); entry != nullptr; entry = readdir(dir)) {
    count += entry->d_name[0] != '.' ? 1 : 0;
  }
  closedir(dir);
  return count;
}

double PeakRssMb() {
  std::FILE* file = std::fopen("/proc/self/status", "r");
  if (file == nullptr) return 0.0;
  char line[256];
  double kb = 0.0;
  while (std::fgets(line, sizeof line, file) != nullptr) {
    if (std::strncmp(line, "VmHWM:", 6) == 0) kb = std::atof(line + 6);
  }
  std::fclose(file);
  return kb / 1024.0;
}

// As the game does: the start-up's files are read while the window opens.
std::unique_ptr<FilesAhead> ReadStartupFilesAhead() {
  auto ahead = std::make_unique<FilesAhead>();
  ahead->Start(StartupFiles());
  return ahead;
}

int Startup() {
  auto ahead = ReadStartupFilesAhead();
  SdlPlatform window;
  if (!window.OpenQuietly(ride::GameDisplay())) return 1;
  const Platform devices = window.Services();
  ride::ScriptedRide rider(*devices.graphics, *devices.audio, devices.system);
  rider.Boot(ahead.get());
  ahead.reset();
  rider.Frame();
  if (rider.CloseRequested()) {
    rider.Shutdown();
    return 0;  // asked to end: nothing to measure
  }
  std::printf("peak_rss_mb=%.1f threads=%d\n", PeakRssMb(), ThreadCount());
  rider.Shutdown();
  return 0;
}

}  // namespace

// As the program is loaded, before any library's initialisers, static
// objects or main: an end signal from the first milliseconds on is a clean
// end (exit 0), not the default kill.
static void InstallEndSignalsAtLoad(int, char**, char**) { InstallEndSignalHandlers(); }
[[gnu::section(".preinit_array"), gnu::used]] static void (*const endSignalsAtLoad)(int, char**, char**) =
    &InstallEndSignalsAtLoad;

int main(int argc, char** argv) {
  ShareOneHeap();  // so that what is measured is the game's
  if (argc == 2 && std::strcmp(argv[1], "startup") == 0) return Startup();
  const int stage = argc >= 3 && argc <= 5 ? std::atoi(argv[1]) : -1;
  const double seconds = argc >= 3 && argc <= 5 ? std::atof(argv[2]) : 0.0;
  DisplaySettings display = ride::GameDisplay();
  bool sizeOk = true;
  if (argc >= 4) {
    sizeOk = std::sscanf(argv[3], "%dx%d", &display.windowWidth, &display.windowHeight) == 2 &&
             display.windowWidth > 0 && display.windowHeight > 0;
  }
  if (argc == 5) {
    display.renderScale = std::strcmp(argv[4], "auto") == 0 ? kAutoRenderScale
                                                            : static_cast<float>(std::atof(argv[4]));
    sizeOk = sizeOk && (display.renderScale == kAutoRenderScale ||
                        (display.renderScale >= kLeastRenderScale && display.renderScale <= kMostRenderScale));
  }
  if (stage < 0 || stage > 3 || seconds <= 0.0 || !sizeOk) {
    std::fprintf(stderr,
                 "usage: quindle-ride STAGE SECONDS [WxH [SCALE]]   (STAGE 0 = title, 1..3 = ride it; "
                 "SCALE auto or 0.5 to 2)\n");
    return 2;
  }
  auto ahead = ReadStartupFilesAhead();
  SdlPlatform window;
  if (!window.OpenQuietly(display)) {
    std::fprintf(stderr, "quindle-ride: no OpenGL window could be opened\n");
    return 1;
  }
  std::vector<int> drawCalls;
  std::vector<double> mainMs;
  {
    const Platform devices = window.Services();
    ride::ScriptedRide rider(*devices.graphics, *devices.audio, devices.system);
    rider.Boot(ahead.get());
    ahead.reset();
    if (stage > 0 && !rider.ToStage(stage)) {
      if (rider.CloseRequested()) return 0;  // asked to end, cleanly
      std::fprintf(stderr, "quindle-ride: stage %d never began\n", stage);
      return 1;
    }
    // Under the frame probe (tools/peer_compare.sh), tell it that play begins.
    if (void* watch = dlsym(RTLD_DEFAULT, "frame_probe_watch")) {
      reinterpret_cast<void (*)()>(watch)();
    }
    const auto frames = static_cast<int>(seconds * 1000.0 / 16.0);
    drawCalls.reserve(static_cast<std::size_t>(frames));
    mainMs.reserve(static_cast<std::size_t>(frames));
    timespec deadline{};
    clock_gettime(CLOCK_MONOTONIC, &deadline);
    for (int i = 0; i < frames; ++i) {
      const double before = ThreadMs();
      if (stage == 0) {
        rider.Frame();
        if (rider.CloseRequested()) break;
      } else if (!rider.PlayFrame()) {
        break;  // the run is over
      }
      mainMs.push_back(ThreadMs() - before);
      drawCalls.push_back(window.Graphics()->DrawCallsLastFrame());
      SleepUntil(deadline, 16000000L);
    }
    rider.Shutdown();
  }
  window.Close();
  std::printf("stage=%d frames=%zu draw_calls_median=%d draw_calls_p95=%d main_ms_median=%.2f "
              "main_ms_p95=%.2f\n",
              stage, mainMs.size(), Percentile(drawCalls, 0.5), Percentile(drawCalls, 0.95),
              Percentile(mainMs, 0.5), Percentile(mainMs, 0.95));
  return 0;
}
