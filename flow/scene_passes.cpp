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

void AdvanceTitleScene(Game& game) { AdvancePlayerPose(game); }

void DrawTitleScene(const Game& game) {
  DrawBackdrop(game);
  DrawPlayer(game);
}

void AdvanceStageSelectScene(Game& game) { AdvanceSelectRow(game); }

void DrawStageSelectScene(const Game& game) {
  DrawBackdrop(game);
  DrawStageScenery(game);
}

void AdvancePlayScene(Game& game) {
  AimBillboards(game);
  AdvanceSignsAndShadows(game);
  AdvanceAudience(game);
  if (HasWalls(game)) AdvanceWalls(game);
  AdvanceItems(game);
  AdvancePlayerPose(game);
  PushPlayerHistory(game);
  AdvanceGhostPose(game);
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
