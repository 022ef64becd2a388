#include "flow/state_updates.h"

#include "flow/race_clock.h"
#include "flow/state_table.h"
#include "player/player_control.h"
#include "player/player_physics.h"
#include "player/player_setup.h"

void UpdateTitle(Game& game, bool) {
  PlacePlayerOnTitle(game);
  UpdatePlayerControl(game.player, game.playerExtras, game.input, game.flow.gameState);
}

void UpdateStageSelect(Game& game, bool freshEnter) {
  if (freshEnter && game.flow.fadeInDone != 0 && game.scenery.selectSlide == 0) {
    EnterState(game, GameState::StageIntro);
  }
}

void UpdateRun(Game& game, bool) {
  UpdatePlayerControl(game.player, game.playerExtras, game.input, game.flow.gameState);
  UpdatePlayerPhysics(game);
  UpdateRaceClock(game, game.scenery.selectedStage);
}

void UpdateGoal(Game& game, bool freshEnter) {
  UpdateRun(game, freshEnter);
  if (!freshEnter) return;
  if (game.screen.tallyPhase >= 6) {
    EnterState(game, GameState::Result);
  } else {
    game.screen.tallyPhase = 5;
  }
}
