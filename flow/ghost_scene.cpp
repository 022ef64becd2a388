/*
 * Steps the ghost's pose and draws it faintly. The step hands the pose to game.shown even when the
 * ghost is not riding; drawing takes it from game.picture.
 */
#include "flow/ghost_scene.h"

#include "flow/player_scene.h"

namespace {
constexpr float kGhostOpacity = 0.35f;
}  // namespace

void StepGhostPose(Game& game) {
  GhostRider& ghost = game.ghost;
  if (ghost.riding) StepPose(ghost.player, ghost.extras, ghost.pose);
  game.shown.ghost = ghost.pose;
}

void DrawGhost(const Game& game) {
  const GhostRider& ghost = game.ghost;
  if (!ghost.riding || !ghost.shown) return;
  GraphicsDevice& device = game.Graphics();
  // Without depth writes the faint parts do not hide one another.
  device.SetZWriteEnable(false);
  DrawPerformer(device, game.player, ghost.player.ballKind, game.picture.ghost, kGhostOpacity);
  // Drawing after this counts on depth writes being on again.
  device.SetZWriteEnable(true);
}
