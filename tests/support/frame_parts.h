#pragma once
// One frame of a single part of the game, as the frame driver runs it: the
// controls sampled, the part advanced, then drawn.
#include "app/game.h"
#include "flow/screen_layer.h"
#include "player/player_control.h"
#include "player/player_render.h"
#include "stage/item_draw.h"
#include "stage/signs.h"

inline void SampleControls(Game& game) { game.input = SampleInput(game.System(), game.input); }

inline void ControlUpdate(Game& game) {
  SampleControls(game);
  UpdatePlayerControl(game.player, game.playerExtras, game.input, game.flow.gameState);
}

inline void ScreenLayerFrame(Game& game) {
  SampleControls(game);
  AdvanceScreenLayer(game);
  DrawScreenLayer(game);
}

inline void PlayerFrame(Game& game) {
  AdvancePlayerPose(game);
  DrawPlayer(game);
}

inline void ItemsFrame(Game& game) {
  AdvanceItems(game);
  DrawItems(game);
}

inline void SignsFrame(Game& game) {
  AimBillboards(game);
  AdvanceSignsAndShadows(game);
  DrawSignsAndShadows(game);
}

inline void AudienceFrame(Game& game) {
  AimBillboards(game);
  AdvanceAudience(game);
  DrawAudience(game);
}
