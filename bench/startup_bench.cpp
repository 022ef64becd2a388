// Start-up of the game on the real devices, phase by phase, and the memory
// and threads of a freshly started game (in a process of its own, so that
// nothing this one did before counts).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/startup.h"
#include "assets/panel_textures.h"
#include "assets/texture_loading.h"
#include "audio/sound_loading.h"
#include "flow/game_assets.h"
#include "platform/files_ahead.h"
#include "platform/sdl/sdl_platform.h"
#include "records/score_file.h"
#include "tools/ride/game_display.h"
#include "tools/ride/scripted_ride.h"

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point& start) {
  const Clock::time_point now = Clock::now();
  const double ms = std::chrono::duration<double, std::milli>(now - start).count();
  start = now;
  return ms;
}

// False (and the benchmark skipped) without a display; sound goes nowhere.
bool DisplayReady(benchmark::State& state) {
  if (std::getenv("DISPLAY") == nullptr) {
    state.SkipWithError("no display (run under xvfb-run)");
    return false;
  }
  setenv("ALSOFT_DRIVERS", "null", 0);
  return true;
}

bool OpenWindow(benchmark::State& state, SdlPlatform& window) {
  if (window.OpenQuietly(ride::GameDisplay())) return true;
  state.SkipWithError("no OpenGL window");
  return false;
}

// The steps of StartGame, one at a time, then the first frame.
void BM_StartupPhases(benchmark::State& state) {
  if (!DisplayReady(state)) return;
  double platform = 0, startupAssets = 0, textures = 0, titleMeshes = 0, sounds = 0,
         records = 0, firstFrame = 0;
  for (auto _ : state) {
    Clock::time_point mark = Clock::now();
    SdlPlatform window;
    if (!OpenWindow(state, window)) return;
    const Platform devices = window.Services();
    {
      auto rider =
          std::make_unique<ride::ScriptedRide>(*devices.graphics, *devices.audio, devices.system);
      Game& game = rider->game();
      platform += MsSince(mark);
      game.Graphics().SetLight(DirectionalLight{{0.3f, 0.3f, 0.3f, 0.0f}, {0.0f, -1.0f, 0.0f}});
      game.flow.gameState = GameState::Title;
      LoadStartupAssets(game);
      startupAssets += MsSince(mark);
      // Its screen and world textures again, on their own.
      FreeScreenTextures(game.Graphics(), game.screenTextures);
      FreeWorldTextures(game.Graphics(), game.worldTextures);
      MsSince(mark);
      LoadScreenTextures(game.Graphics(), game.screenTextures, game.filesAhead);
      LoadWorldTextures(game.Graphics(), game.worldTextures, game.filesAhead);
      textures += MsSince(mark);
      LoadSceneAssets(game, GameState::Title);
      titleMeshes += MsSince(mark);
      LoadSounds(game.Audio(), game.sounds);
      sounds += MsSince(mark);
      LoadScoreFile(game.scores, kScoreFilePath);
      LoadPanelTextures(game.Graphics(), game.panelTextures, game.filesAhead);
      records += MsSince(mark);
      rider->Frame();
      firstFrame += MsSince(mark);
      rider->Shutdown();
    }
    window.Close();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["platform_ms"] = platform / n;
  state.counters["backdrops_player_textures_ms"] = startupAssets / n;
  state.counters["of_which_textures_ms"] = textures / n;
  state.counters["title_meshes_ms"] = titleMeshes / n;
  state.counters["sounds_ms"] = sounds / n;
  state.counters["records_panel_ms"] = records / n;
  state.counters["first_frame_ms"] = firstFrame / n;
}
BENCHMARK(BM_StartupPhases)->Iterations(5)->Unit(benchmark::kMillisecond);

// The whole start-up to the first frame, as the game runs it: with the
// start-up's files read on worker threads while the platform opens (1), and
// with every file read in turn afterwards (0).
void BM_StartupToFirstFrame(benchmark::State& state) {
  if (!DisplayReady(state)) return;
  const bool readAhead = state.range(0) != 0;
  double total = 0;
  for (auto _ : state) {
    Clock::time_point mark = Clock::now();
    std::unique_ptr<FilesAhead> ahead;
    if (readAhead) {
      ahead = std::make_unique<FilesAhead>();
      ahead->Start(StartupFiles());
    }
    SdlPlatform window;
    if (!OpenWindow(state, window)) return;
    const Platform devices = window.Services();
    {
      auto rider =
          std::make_unique<ride::ScriptedRide>(*devices.graphics, *devices.audio, devices.system);
      rider->Boot(ahead.get());
      ahead.reset();
      rider->Frame();
      total += MsSince(mark);
      rider->Shutdown();
    }
    window.Close();
  }
  state.counters["to_first_frame_ms"] = total / static_cast<double>(state.iterations());
}
BENCHMARK(BM_StartupToFirstFrame)->Arg(0)->Arg(1)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_PeakRssAfterStartup(benchmark::State& state) {
  double rss = 0.0;
  int threads = 0;
  for (auto _ : state) {
    std::FILE* child = popen(QUINDLE_BINARY_DIR "/quindle-ride startup 2>/dev/null", "r");
    if (child == nullptr || std::fscanf(child, "peak_rss_mb=%lf threads=%d", &rss, &threads) != 2) {
      if (child != nullptr) pclose(child);
      state.SkipWithError("quindle-ride startup gave no figures (is there a display?)");
      return;
    }
    pclose(child);
  }
  state.counters["peak_rss_mb"] = rss;
  state.counters["threads"] = threads;
}
BENCHMARK(BM_PeakRssAfterStartup)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
