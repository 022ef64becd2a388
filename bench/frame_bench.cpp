// Frames of the title and each stage as the player sees them, the keys held
// by the bot's autopilot: on the headless devices (the game's own update and
// drawing, recorded) and on the real OpenGL device under a display (the same
// plus the driver), with the GL draw calls per frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "flow/frame_driver.h"
#include "platform/headless/headless_audio.h"
#include "platform/headless/headless_graphics.h"
#include "platform/sdl/gl_graphics.h"
#include "platform/sdl/sdl_platform.h"
#include "tools/ride/scripted_ride.h"

namespace {

constexpr int kWarmUpFrames = 60;
constexpr int kMeasuredFrames = 400;  // well inside every stage's run

// Stage 0 is the title; 1..3 are ridden, kWarmUpFrames into the run.
bool Start(ride::ScriptedRide& rider, int stage) {
  rider.Boot();
  if (stage > 0 && !rider.ToStage(stage)) return false;
  for (int i = 0; i < kWarmUpFrames; ++i) {
    if (stage == 0) rider.Frame();
    else if (!rider.PlayFrame()) return false;
  }
  return true;
}

bool Step(ride::ScriptedRide& rider, int stage) {
  if (stage == 0) {
    rider.Frame();
    return true;
  }
  return rider.PlayFrame();
}

// The game on the headless devices, the stage of range(0) under way.
struct HeadlessRig {
  explicit HeadlessRig(benchmark::State& state) : stage(static_cast<int>(state.range(0))) {
    if (!Start(*rider, stage)) state.SkipWithError("the stage could not be ridden");
  }
  int stage;
  std::unique_ptr<HeadlessGraphics> graphics = std::make_unique<HeadlessGraphics>();
  std::unique_ptr<HeadlessAudio> audio = std::make_unique<HeadlessAudio>();
  std::unique_ptr<ride::ScriptedRide> rider = std::make_unique<ride::ScriptedRide>(*graphics, *audio, nullptr);
};

void BM_HeadlessFrame(benchmark::State& state) {
  HeadlessRig rig(state);
  if (state.error_occurred()) return;
  for (auto _ : state) {
    if (!Step(*rig.rider, rig.stage)) {
      state.SkipWithError("the run ended early");
      break;
    }
    rig.graphics->ClearCalls();
    rig.audio->ClearCalls();
  }
}
BENCHMARK(BM_HeadlessFrame)->DenseRange(0, 3)->Iterations(kMeasuredFrames)->Unit(benchmark::kMicrosecond);

// The two halves of a frame apart: a step alone (the keys as the warm-up
// left them), and a picture blended between two steps and drawn, as a
// display faster than the steps draws it between them.
void BM_HeadlessStep(benchmark::State& state) {
  HeadlessRig rig(state);
  if (state.error_occurred()) return;
  for (auto _ : state) {
    RunStep(rig.rider->game());
    rig.audio->ClearCalls();
  }
}
BENCHMARK(BM_HeadlessStep)->DenseRange(0, 3)->Iterations(kMeasuredFrames)->Unit(benchmark::kMicrosecond);

void BM_HeadlessBlendedPicture(benchmark::State& state) {
  HeadlessRig rig(state);
  if (state.error_occurred()) return;
  Game& game = rig.rider->game();
  float fraction = 0.0f;
  for (auto _ : state) {
    fraction = fraction >= 0.875f ? 0.0f : fraction + 0.125f;
    AdvancePicture(game, game.picture, fraction);
    DrawFrame(game);
    rig.graphics->ClearCalls();
  }
}
BENCHMARK(BM_HeadlessBlendedPicture)
    ->DenseRange(0, 3)
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMicrosecond);

// CPU time is the main thread's; the driver's rasteriser threads are not in it.
void RideOnGl(benchmark::State& state, int stage, const DisplaySettings& display) {
  if (std::getenv("DISPLAY") == nullptr) {
    state.SkipWithError("no display (run under xvfb-run)");
    return;
  }
  setenv("ALSOFT_DRIVERS", "null", 0);
  SdlPlatform window;
  if (!window.OpenQuietly(display)) {
    state.SkipWithError("no OpenGL window");
    return;
  }
  {
    const Platform devices = window.Services();
    auto rider = std::make_unique<ride::ScriptedRide>(*devices.graphics, *devices.audio,
                                                      devices.system);
    if (!Start(*rider, stage)) {
      state.SkipWithError("the stage could not be ridden");
    } else {
      double drawCalls = 0.0;
      for (auto _ : state) {
        if (!Step(*rider, stage)) {
          state.SkipWithError("the run ended early");
          break;
        }
        drawCalls += window.Graphics()->DrawCallsLastFrame();
      }
      state.counters["gl_draws_per_frame"] =
          benchmark::Counter(drawCalls / static_cast<double>(state.iterations()));
    }
    rider->Shutdown();
  }
  window.Close();
}
void BM_GlFrame(benchmark::State& state) {
  RideOnGl(state, static_cast<int>(state.range(0)), DisplaySettings{});
}
BENCHMARK(BM_GlFrame)->DenseRange(0, 3)->Iterations(kMeasuredFrames)->Unit(benchmark::kMillisecond);

// Stage 1 with anti-aliasing samples range(0) and anisotropic level range(1),
// in wall time: the rasteriser's own threads do the extra work.
void BM_GlFrameQuality(benchmark::State& state) {
  DisplaySettings display;
  display.antiAliasing = static_cast<int>(state.range(0));
  display.anisotropy = static_cast<int>(state.range(1));
  RideOnGl(state, 1, display);
}
BENCHMARK(BM_GlFrameQuality)
    ->Args({0, 1})
    ->Args({4, 1})
    ->Args({8, 1})
    ->Args({0, 8})
    ->Args({4, 8})
    ->Iterations(kMeasuredFrames)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// Stage 1 in a window of range(0) x range(1), the scene at range(2) / 100
// pixels per window pixel (0: the auto scale), in wall time: the
// rasteriser's threads do most of the extra work.
void BM_GlFrameAtSize(benchmark::State& state) {
  DisplaySettings display;
  display.windowWidth = static_cast<int>(state.range(0));
  display.windowHeight = static_cast<int>(state.range(1));
  display.renderScale = static_cast<float>(state.range(2)) / 100.0f;
  RideOnGl(state, 1, display);
}
BENCHMARK(BM_GlFrameAtSize)
    ->Args({640, 480, 100})
    ->Args({1280, 720, 100})
    ->Args({1920, 1080, 100})
    ->Args({1920, 1080, 0})
    ->Iterations(kMeasuredFrames)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
