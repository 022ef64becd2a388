/*
 * Moves and draws the walls, each whole or burst into pieces. StepWalls advances the Wall records
 * and leaves the broken flag, piece mask and offsets in game.shown; DrawWalls takes those from
 * game.picture but the matrices from the records. ResetWall restores the state from which a later
 * break starts its flight.
 */
#include "flow/wall_scene.h"

namespace {

// Per step, in the burst frame: +z along the heading at the break, +x to its right.
constexpr Vec3 kPieceSteps[kWallPieceCount] = {
    {-0.5f, 0.5f, 2.0f}, {0.0f, 0.5f, 2.0f},  {0.5f, 0.5f, 2.0f},
    {-0.5f, 0.0f, 2.0f}, {0.0f, -0.5f, 2.0f}, {0.5f, 0.0f, 2.0f},
};

// 35 steps of 2.
constexpr float kPieceFlightEnd = 70.0f;

bool IsWall(int wall) { return wall >= 0 && wall < kWallCount; }

void StepBrokenWall(Game& game, int wall, WallPicture& shown) {
  WallSet& set = game.walls;
  Wall& record = set.walls[wall];
  shown.piecesShown = 0;
  for (int p = 0; p < kWallPieceCount; ++p) {
    if (record.pieceFlying[p] != 1) continue;
    set.wallBreakSoundOn[wall] = 1;
    record.pieceOffset[p] = record.pieceOffset[p] + kPieceSteps[p];
    // One bit a piece, so pieces 0 and 2 alone give 5; DrawBrokenWall tests the same bits.
    shown.piecesShown |= static_cast<std::uint8_t>(1u << p);
  }
  for (int p = 0; p < kWallPieceCount; ++p) shown.pieceOffset[p] = record.pieceOffset[p];
  // Piece 0 can stand for all, since they start together and each moves 2 along z a step. On the
  // step that reaches 70 the mask is already filled, so the pieces show once more; from the next
  // step on it stays 0 and the wall is gone.
  if (record.pieceOffset[0].z >= kPieceFlightEnd) {
    set.wallBreakSoundOn[wall] = 0;
    for (std::int32_t& flying : record.pieceFlying) flying = 0;
  }
}

void DrawIntactWall(const Game& game, int wall) {
  GraphicsDevice& device = game.Graphics();
  device.SetLighting(true);
  device.SetTexture(kNoTexture);
  device.SetTransform(TransformKind::World, game.walls.walls[wall].world);
  DrawMeshModel(device, game.meshes.wallMesh);
}

void DrawBrokenWall(const Game& game, int wall) {
  GraphicsDevice& device = game.Graphics();
  const Wall& record = game.walls.walls[wall];
  const WallPicture& shown = game.picture.walls[wall];
  device.SetLighting(true);
  device.SetTexture(kNoTexture);
  for (int p = 0; p < kWallPieceCount; ++p) {
    if ((shown.piecesShown & (1u << p)) == 0) continue;
    // The offset applies first, in the burst frame; burstRotation then turns it and the wall's own
    // matrix places it.
    const Matrix world =
        MatrixTranslation(shown.pieceOffset[p]) * record.burstRotation * record.world;
    device.SetTransform(TransformKind::World, world);
    DrawMeshModel(device, game.meshes.wallPieceMesh[p]);
  }
}

}  // namespace

void ResetWall(Game& game, int wall) {
  // Only the way into stage select makes walls whole again.
  if (game.flow.gameState != GameState::StageSelect || !IsWall(wall)) return;
  Wall& record = game.walls.walls[wall];
  record.broken = 0;
  for (Vec3& offset : record.pieceOffset) offset = Vec3{};
  // The pieces are armed while the wall is still whole. StepWalls leaves them alone until broken
  // is set, and they then fly from zero offsets.
  for (std::int32_t& flying : record.pieceFlying) flying = 1;
}

void StepWalls(Game& game) {
  for (int wall = 0; wall < kWallCount; ++wall) {
    WallPicture& shown = game.shown.walls[wall];
    shown.broken = game.walls.walls[wall].broken != 0;
    // For a whole wall the mask and offsets in shown keep their old values; drawing looks at
    // broken first.
    if (shown.broken) StepBrokenWall(game, wall, shown);
  }
}

void DrawWalls(const Game& game) {
  for (int wall = 0; wall < kWallCount; ++wall) {
    if (game.picture.walls[wall].broken) {
      DrawBrokenWall(game, wall);
    } else {
      DrawIntactWall(game, wall);
    }
  }
}
