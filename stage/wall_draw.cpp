/*
 * Restores walls and draws them whole or as six flying pieces. Drawing a broken wall is also what
 * moves it: each call adds one step to the pieces still alive and keeps the wall's sound flag up,
 * until the flight ends and the pieces are retired. Wall numbers out of range are ignored.
 */
#include "stage/wall_draw.h"

namespace {

// Per drawn frame, in the burst frame: +z along the heading at the break, +x to its right.
constexpr Vec3 kPieceSteps[kWallPieceCount] = {
    {-0.5f, 0.5f, 2.0f}, {0.0f, 0.5f, 2.0f},  {0.5f, 0.5f, 2.0f},
    {-0.5f, 0.0f, 2.0f}, {0.0f, -0.5f, 2.0f}, {0.5f, 0.0f, 2.0f},
};

// 35 drawn frames at a step of 2.
constexpr float kPieceFlightEnd = 70.0f;

bool IsWall(int wall) { return wall >= 0 && wall < kWallCount; }

}  // namespace

void ResetWall(Game& game, int wall) {
  // Only the way into stage select makes walls whole again.
  if (game.flow.gameState != StageSelect || !IsWall(wall)) return;
  WallSet& set = game.walls;
  Wall& record = set.walls[wall];
  record.broken = 0;
  record.alive = 1;
  for (Vec3& offset : record.pieceOffset) offset = Vec3{};
  for (int p = 0; p < kWallPieceCount; ++p) set.wallPieces[p][wall].alive = 1;
}

void DrawIntactWall(Game& game, int wall) {
  if (!IsWall(wall)) return;
  GraphicsDevice& device = game.Graphics();
  device.SetLighting(true);
  device.SetTexture(kNoTexture);
  device.SetTransform(TransformKind::World, game.walls.walls[wall].world);
  DrawMeshModel(device, game.meshes.wallMesh);
}

void DrawBrokenWall(Game& game, int wall) {
  if (!IsWall(wall)) return;
  GraphicsDevice& device = game.Graphics();
  WallSet& set = game.walls;
  Wall& record = set.walls[wall];
  device.SetLighting(true);
  device.SetTexture(kNoTexture);
  for (int p = 0; p < kWallPieceCount; ++p) {
    if (set.wallPieces[p][wall].alive != 1) continue;
    set.wallBreakSoundOn[wall] = 1;
    record.pieceOffset[p] = record.pieceOffset[p] + kPieceSteps[p];
    // The offset is in the burst frame, so it is turned to the heading of the break first and then
    // carried to the wall's place. With the wall's transform earlier, the turn would swing the
    // pieces round the world origin.
    const Matrix world =
        MatrixTranslation(record.pieceOffset[p]) * record.burstRotation * record.world;
    device.SetTransform(TransformKind::World, world);
    DrawMeshModel(device, game.meshes.wallPieceMesh[p]);
  }
  // Piece 0 can speak for the rest, as every step has the same z of 2. On the 35th call the loop
  // raises the sound flag once more and this clears it.
  if (record.pieceOffset[0].z >= kPieceFlightEnd) {
    set.wallBreakSoundOn[wall] = 0;
    for (int p = 0; p < kWallPieceCount; ++p) set.wallPieces[p][wall].alive = 0;
  }
}
