/*
 * Drives a game by setting keys on a headless system and moving its clock on by a fixed step per
 * frame. Boot comes first, then ToStage, which builds the autopilot that PlayFrame needs.
 * PlayFrame turns the player's state into the keys for the next frame. A close request seen at
 * boot or in a frame sets closeRequested_, which nothing here clears, so no frame is stepped after
 * it.
 */
#include "tools/ride/scripted_ride.h"

#include <vector>

#include "app/startup.h"
#include "flow/frame_driver.h"
#include "flow/step_time.h"
#include "tools/bot/route_source.h"

namespace ride {
namespace {
constexpr int kFramesToStageSelect = 128 + 80;  // fade to white, then the select fades in
constexpr int kFramesPerStageSlide = 75;
constexpr int kFramesToPlay = 150 + 90;  // the intro's fly-in
}  // namespace

namespace {
Platform PlatformOf(GraphicsDevice& graphics, AudioDevice& audio, SystemPlatform& system) {
  Platform platform;
  platform.graphics = &graphics;
  platform.audio = &audio;
  platform.system = &system;
  return platform;
}
}  // namespace

// game_ is given the address of system_, so system_ must stay declared before it in the class:
// built first, destroyed last.
ScriptedRide::ScriptedRide(GraphicsDevice& graphics, AudioDevice& audio,
                           SystemPlatform* windowEvents)
    : windowEvents_(windowEvents), game_(PlatformOf(graphics, audio, system_)) {
  system_.calendarSeconds = 20261218u;
  system_.nowUs = 1000000;
}

void ScriptedRide::Boot(FilesAhead* ahead) {
  if (!StartGame(game_, ahead, windowEvents_)) closeRequested_ = true;
}

void ScriptedRide::Shutdown() { ShutdownGame(game_); }

void ScriptedRide::Frame() {
  system_.nowUs += kStepUs;
  // Keep the real window responsive. Of its events only a close request (the
  // window's, or SIGTERM's) means anything: it ends the ride, and is reported
  // once, so it is kept here.
  while (windowEvents_ != nullptr && !closeRequested_) {
    const SystemEvent event = windowEvents_->PollEvent();
    if (event == SystemEvent::None) break;
    if (event == SystemEvent::CloseRequested) closeRequested_ = true;
  }
  if (!closeRequested_) StepAndShow(game_, system_.nowUs);
}

void ScriptedRide::Frames(int count) {
  for (int i = 0; i < count && !closeRequested_; ++i) Frame();
}

// Takes two frames, one with the key down and one with it up, so that two presses in a row stay
// separate.
void ScriptedRide::Press(Key key) {
  system_.SetKey(key, true);
  Frame();
  system_.SetKey(key, false);
  Frame();
}

bool ScriptedRide::ToStage(int stage) {
  Press(Key::Enter);
  Frames(kFramesToStageSelect);
  // Stage 1 needs no slide; stage 3 goes round twice, 150 frames in all.
  for (int slide = 1; slide < stage; ++slide) {
    system_.SetKey(Key::Right, true);
    Frames(kFramesPerStageSlide);
    system_.SetKey(Key::Right, false);
  }
  Frames(40);
  Press(Key::Enter);
  Frames(kFramesToPlay);
  if (closeRequested_) return false;
  std::vector<bot::Waypoint> route;
  // The waits above are fixed frame counts, so whether play has really begun is checked here.
  if (game_.flow.gameState != GameState::Playing || !bot::RouteForStage(stage, route)) return false;
  const Vec3 start = game_.player.position;
  pilot_ = std::make_unique<bot::Autopilot>(route, start.x, start.z);
  return true;
}

bool ScriptedRide::PlayFrame() {
  // pilot_ is null until ToStage has succeeded.
  if (closeRequested_ || pilot_ == nullptr || game_.flow.gameState != GameState::Playing || game_.clock.racePhase == RacePhase::Stopped) {
    return false;
  }
  const bot::Controls keys = pilot_->Step(bot::ViewOf(game_.player));
  system_.SetKey(Key::Left, keys.left);
  system_.SetKey(Key::Right, keys.right);
  system_.SetKey(Key::Z, keys.accelerate);
  system_.SetKey(Key::Space, keys.jump);
  system_.SetKey(Key::Down, keys.turnAbout);
  Frame();
  // A run that ends during this frame is reported by the next call.
  return true;
}

}  // namespace ride
