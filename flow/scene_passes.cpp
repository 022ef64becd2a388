/*
 * Lists, for each kind of 3D scene, the parts to step and the parts to draw, in order. The steps
 * change the game; the draws get it const.
 */
#include "flow/scene_passes.h"

#include "flow/ghost_scene.h"
#include "flow/item_scene.h"
#include "flow/player_scene.h"
#include "flow/sign_scene.h"
#include "flow/split_banner_scene.h"
#include "flow/stage_scenery.h"
#include "flow/wall_scene.h"

namespace {
// Only the first stage has the row of breakable walls.
bool HasWalls(const Game& game) { return game.scenery.selectedStage == 0; }
}  // namespace

void StepTitleScene(Game& game) { StepPlayerPose(game); }

void DrawTitleScene(const Game& game) {
  DrawBackdrop(game);
  DrawPlayer(game);
}

void StepStageSelectScene(Game& game) { StepSelectRow(game); }

void DrawStageSelectScene(const Game& game) {
  DrawBackdrop(game);
  DrawStageScenery(game);
}

void StepPlayScene(Game& game) {
  AimBillboards(game);
  StepSignsAndShadows(game);
  StepAudience(game);
  // The same test guards DrawWalls, so other stages neither step nor draw the walls.
  if (HasWalls(game)) StepWalls(game);
  StepItems(game);
  StepPlayerPose(game);
  // Comes after AimBillboards, which reads the player's heading history earlier in the same step.
  PushPlayerHistory(game);
  StepGhostPose(game);
}

void DrawPlayScene(const Game& game) {
  DrawBackdrop(game);
  DrawStageScenery(game);
  DrawSignsAndShadows(game);
  DrawSplitBanners(game);
  DrawAudience(game);
  if (HasWalls(game)) DrawWalls(game);
  DrawItems(game);
  DrawPlayer(game);
  DrawGhost(game);
}
