#include "flow/scene_passes.h"

#include "player/ghost_render.h"
#include "player/player_render.h"
#include "stage/item_draw.h"
#include "stage/scenery.h"
#include "stage/signs.h"
#include "stage/wall_draw.h"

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
  if (HasWalls(game)) StepWalls(game);
  StepItems(game);
  StepPlayerPose(game);
  PushPlayerHistory(game);
  StepGhostPose(game);
}

void DrawPlayScene(const Game& game) {
  DrawBackdrop(game);
  DrawStageScenery(game);
  DrawSignsAndShadows(game);
  DrawAudience(game);
  if (HasWalls(game)) DrawWalls(game);
  DrawItems(game);
  DrawPlayer(game);
  DrawGhost(game);
}
