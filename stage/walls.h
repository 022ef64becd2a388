#pragma once
#include <cstdint>

#include "platform/math.h"

constexpr int kWallCount = 5;
constexpr int kWallPieceCount = 6;

struct Wall {
  Vec3 position;
  Matrix world;
  std::int32_t broken = 0;
  Vec3 pieceOffset[kWallPieceCount];
  std::int32_t pieceFlying[kWallPieceCount] = {1, 1, 1, 1, 1, 1};  // 0 once it has flown off
  Matrix burstRotation;
};

// The breakable walls; constructing it places the row and makes every wall whole.
struct WallSet {
  WallSet();
  Wall walls[kWallCount];
  std::int32_t wallBreakSoundOn[kWallCount] = {};
};
