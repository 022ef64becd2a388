/*
 * Runs the screen parts in a fixed order and draws them from the picture they left. Both banners
 * get the race phase read at the start, so a change made by the first does not reach the second.
 */
#include "flow/screen_layer.h"

#include "flow/screen_blocks.h"
#include "flow/state_table.h"

void StepScreenLayer(Game& game) {
  StepShown& shown = game.shown;
  const RacePhase racePhaseAtStart = game.clock.racePhase;
  StepSpeedOverlay(game);
  StepStartBanner(game, racePhaseAtStart);
  StepGoalBanner(game, racePhaseAtStart);
  StepGoalVeil(game);
  shown.sheetAlpha = -1;
  if (const auto step = HandlersOf(game.flow.gameState).stepSheet) step(game);
  StepFallingLeaves(game);
  // Read again after the sheet's step, which may have entered another state; the screen stepped is
  // then the new state's.
  shown.screenState = game.flow.gameState;
  if (const auto step = HandlersOf(shown.screenState).stepScreen) step(game);
}

void DrawScreenLayer(const Game& game) {
  game.Graphics().SpriteBegin();
  DrawSpeedOverlay(game);
  DrawBanners(game);
  DrawGoalVeil(game);
  DrawWhiteSheet(game);
  DrawFallingLeaves(game);
  if (const auto draw = HandlersOf(game.picture.screenState).drawScreen) draw(game);
  game.Graphics().SpriteEnd();
}
