/*
 * Wires a Game to headless devices and moves their clock on by one step before each frame.
 */
#include "app/headless_game.h"

#include "flow/frame_driver.h"
#include "flow/step_time.h"

namespace {
constexpr std::uint32_t kClockStartMs = 1000;

Platform PlatformOf(HeadlessGame& headless) {
  Platform platform;
  platform.graphics = &headless.graphics;
  platform.audio = &headless.audio;
  platform.system = &headless.system;
  return platform;
}
}  // namespace

// The game is declared after the devices, so they are built before it receives their addresses.
HeadlessGame::HeadlessGame() : game(PlatformOf(*this)) { system.nowUs = kClockStartMs * 1000u; }

void HeadlessGame::StepFrame() { StepOnFixedClock(system, game); }

void StepOnFixedClock(HeadlessSystem& system, Game& game) {
  system.nowUs += kStepUs;
  StepAndShow(game, system.nowUs);
}
