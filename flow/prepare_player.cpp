/*
 * Gets the player ready on entering a state: meshes and a title position for the title, the
 * stage's start for the intro.
 */
#include "flow/prepare_player.h"

#include "player/player_setup.h"

void PreparePlayer(Game& game) {
  switch (game.flow.gameState) {
    case GameState::Title:
      LoadPlayerMeshes(game.Graphics(), game.player, game.filesAhead);
      PlacePlayerOnTitle(game.player);
      break;
    case GameState::StageIntro:
      PlaceOnStageStart(game.player, game.playerExtras, game.scenery.selectedStage);
      break;
    default:
      break;
  }
}
