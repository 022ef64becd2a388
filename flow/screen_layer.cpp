#include "flow/screen_layer.h"

#include "flow/screen_blocks.h"
#include "flow/state_table.h"

void AdvanceScreenLayer(Game& game) {
  FramePicture& picture = game.picture;
  const RacePhase racePhaseAtStart = game.clock.racePhase;
  AdvanceSpeedOverlay(game);
  AdvanceStartBanner(game, racePhaseAtStart);
  AdvanceGoalBanner(game, racePhaseAtStart);
  AdvanceGoalVeil(game);
  picture.sheetAlpha = -1;
  if (const auto advance = HandlersOf(game.flow.gameState).advanceSheet) advance(game);
  AdvanceFallingLeaves(game);
  picture.screenState = game.flow.gameState;
  if (const auto advance = HandlersOf(picture.screenState).advanceScreen) advance(game);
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
