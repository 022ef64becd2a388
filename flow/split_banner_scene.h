#pragma once
#include "game/game.h"

// A banner hangs over each split point of the stage, wall to wall, high
// enough to ride under.
constexpr float kSplitBannerBottom = 5.0f;  // above the floor
constexpr float kSplitBannerTop = 7.5f;

// The banner's corners in drawing order: the image's top edge from the
// left end (riding forwards) to the right, then down the right end.
void SplitBannerCorners(const SplitGate& gate, Vec3 (&corners)[4]);
void DrawSplitBanners(const Game& game);
