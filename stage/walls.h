#pragma once
#include <cstdint>

#include "platform/math.h"

constexpr int kWallCount = 5;
constexpr int kWallPieceCount = 6;

struct Wall {
  Vec3 position;
  std::int32_t alive = 1;
  Matrix world;
  std::int32_t broken = 0;
  Vec3 pieceOffset[kWallPieceCount];
  Matrix burstRotation;
};

// The breakable walls; constructing it places the row and makes every wall whole.
struct WallSet {
  WallSet();
  Wall walls[kWallCount];
  Wall wallPieces[kWallPieceCount][kWallCount];  // [piece][wall]; only alive is used
  std::int32_t wallBreakSoundOn[kWallCount] = {};
};
