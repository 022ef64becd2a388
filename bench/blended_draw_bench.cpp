// The picture blended between two steps and drawn on the real OpenGL device,
// at the window sizes players use: what a display faster than the steps pays
// for each frame it shows between them. The step itself does not depend on
// the window's size; BM_HeadlessStep measures it.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <memory>

#include "flow/frame_driver.h"
#include "platform/sdl/sdl_platform.h"
#include "tools/ride/scripted_ride.h"

namespace {

constexpr int kWarmUpSteps = 60;
constexpr int kMeasuredFrames = 300;

// Stage 1 in a window of range(0) x range(1), the scene at range(2) / 100
// pixels per window pixel (0: the auto scale), in wall time: the
// rasteriser's threads do most of the work. With the driver on its own
// thread a swap does not wait for the picture, so each frame is finished
// before the next: the time is the whole frame's, raster threads included.
void BM_GlBlendedPictureAtSize(benchmark::State& state) {
  if (std::getenv("DISPLAY") == nullptr) {
    state.SkipWithError("no display (run under xvfb-run)");
    return;
  }
  setenv("ALSOFT_DRIVERS", "null", 0);
  DisplaySettings display;
  display.windowWidth = static_cast<int>(state.range(0));
  display.windowHeight = static_cast<int>(state.range(1));
  display.renderScale = static_cast<float>(state.range(2)) / 100.0f;
  SdlPlatform window;
  if (!window.OpenQuietly(display)) {
    state.SkipWithError("no OpenGL window");
    return;
  }
  {
    const Platform devices = window.Services();
    auto rider = std::make_unique<ride::ScriptedRide>(*devices.graphics, *devices.audio,
                                                      devices.system);
    rider->Boot();
    bool riding = rider->ToStage(1);
    for (int i = 0; riding && i < kWarmUpSteps; ++i) riding = rider->PlayFrame();
    if (!riding) {
      state.SkipWithError("the stage could not be ridden");
    } else {
      Game& game = rider->game();
      float fraction = 0.0f;
      for (auto _ : state) {
        fraction = fraction >= 0.875f ? 0.0f : fraction + 0.125f;
        AdvancePicture(game, game.picture, fraction, game.Graphics().NextFrameSize());
        DrawFrame(game);
        glFinish();
      }
    }
    rider->Shutdown();
  }
  window.Close();
}
BENCHMARK(BM_GlBlendedPictureAtSize)
    ->Args({1280, 720, 0})
    ->Args({1920, 1080, 0})
    ->Args({2560, 1440, 0})
    ->Args({1920, 1080, 100})
    ->Iterations(kMeasuredFrames)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
