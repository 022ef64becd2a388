#pragma once
// One frame of a single part of the game, as the frame driver runs it: the
// controls sampled, the part stepped, the picture made, then drawn.
#include "flow/control_scope.h"
#include "flow/frame_driver.h"
#include "flow/input.h"
#include "flow/item_scene.h"
#include "flow/player_scene.h"
#include "flow/screen_layer.h"
#include "flow/sign_scene.h"
#include "game/game.h"
#include "player/player_control.h"

inline void SampleControls(Game& game) { game.input = SampleInput(game.System(), game.input); }

inline void ControlUpdate(Game& game) {
  SampleControls(game);
  UpdatePlayerControl(game.player, game.playerExtras, game.input, ControlScopeFor(game.flow.gameState));
}

inline void ScreenLayerFrame(Game& game) {
  SampleControls(game);
  StepScreenLayer(game);
  AdvancePicture(game, game.picture);
  DrawScreenLayer(game);
}

inline void PlayerFrame(Game& game) {
  StepPlayerPose(game);
  AdvancePicture(game, game.picture);
  DrawPlayer(game);
}

inline void ItemsFrame(Game& game) {
  StepItems(game);
  AdvancePicture(game, game.picture);
  DrawItems(game);
}

inline void SignsFrame(Game& game) {
  AimBillboards(game);
  StepSignsAndShadows(game);
  AdvancePicture(game, game.picture);
  DrawSignsAndShadows(game);
}

inline void AudienceFrame(Game& game) {
  AimBillboards(game);
  StepAudience(game);
  AdvancePicture(game, game.picture);
  DrawAudience(game);
}
