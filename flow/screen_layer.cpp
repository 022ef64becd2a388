#include "flow/screen_layer.h"

#include "flow/screen_blocks.h"

namespace {
void DrawStateSheet(Game& game) {
  switch (game.flow.gameState) {
    case TitleFadeOut: DrawTitleFadeOutSheet(game); break;
    case StageSelect: DrawStageSelectSheet(game); break;
    case StageIntro: DrawStageIntroSheet(game); break;
    case Playing: DrawPlayingSheet(game); break;
    case Result: DrawResultSheet(game); break;
    default: break;
  }
}

void DrawStateScreen(Game& game) {
  switch (game.flow.gameState) {
    case Title: DrawTitleScreen(game); break;
    case StageSelect: DrawStageSelectScreen(game); break;
    case Playing: DrawPlayDisplay(game); break;
    case Goal: DrawResultPanel(game); break;
    default: break;
  }
}
}  // namespace

void DrawScreenLayer(Game& game) {
  const std::int32_t racePhaseAtStart = game.clock.racePhase;
  game.Graphics().SpriteBegin();
  DrawSpeedOverlay(game);
  DrawStartBanner(game, racePhaseAtStart);
  DrawGoalBanner(game, racePhaseAtStart);
  DrawGoalVeil(game);
  DrawStateSheet(game);
  DrawFallingLeaves(game);
  DrawStateScreen(game);
  game.Graphics().SpriteEnd();
}
