#pragma once
#include <span>

#include "platform/math.h"

enum class SignImage { StartBanner, Arrow };

// One fixed sign: its image and its corners in world units. The image's top
// edge runs from corner 0 to corner 1, so the order sets where an arrow points
// and, with back faces culled, the side the sign is seen from.
struct SignRow {
  SignImage image;
  Vec3 corners[4];
};

// The signs of a stage (0 to 2) in drawing order; empty for any other number.
std::span<const SignRow> SignRowsForStage(int stage);
