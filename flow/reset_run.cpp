/*
 * Puts the run's state back to its beginning: random numbers, intro motion, clock phase, walls,
 * effects, item counts and the screen sequence. The step functions read these phases and counters,
 * so the values set here decide what they do first.
 */
#include "flow/reset_run.h"

#include "flow/sign_scene.h"
#include "flow/wall_scene.h"

namespace {
void ResetBursts(SignState& signs) {
  for (float& timer : signs.miniBallBurstTimer) timer = 0.0f;
  for (float& timer : signs.pinBurstTimer) timer = 0.0f;
  for (float& timer : signs.knifeBurstTimer) timer = 0.0f;
}

void ResetLeaves(ScreenState& screen) {
  for (FallingLeaf& leaf : screen.leaves) {
    leaf.x = 0.0f;
    leaf.y = -32.0f;
    leaf.scale = 0.2f;
    leaf.alpha = 50;
    // Makes the next StepLeaf pick a new place. Scale and alpha are set here because that respawn
    // leaves them alone.
    leaf.timer = 0;
  }
}

void ResetScreenSequence(Game& game) {
  ScreenState& screen = game.screen;
  screen.startBannerPhase = BannerPhase::Waiting;
  screen.startBannerAlpha = 255;
  // Without this the banner would stay Gone after the first run and its fade could not finish the
  // next one.
  screen.goalBannerPhase = BannerPhase::Waiting;
  screen.goalBannerAlpha = 255;
  screen.darkenPhase = DarkenPhase::Clear;
  screen.blackFadeAlpha = 0;
  screen.tallyPhase = TallyPhase::NoRows;
  game.flow.fadeInDone = false;
  // The white sheet starts opaque.
  screen.whiteFadeAlpha = 255;
}
}  // namespace

void ResetRun(Game& game) {
  SeedRandom(game.random, game.System().CalendarSeconds());
  game.flow.introOffset = 0.0f;
  game.flow.introRising = false;
  ClearAudienceBob(game);
  game.clock.racePhase = RacePhase::BeforeStart;
  game.clock.clockSeconds = 0;
  game.clock.clockTenths = 0;
  for (int wall = 0; wall < kWallCount; ++wall) ResetWall(game, wall);
  ResetBursts(game.signs);
  ResetLeaves(game.screen);
  game.items.miniBallsTaken = 0;
  game.items.pinsTaken = 0;
  game.items.knivesTaken = 0;
  ResetScreenSequence(game);
}
