#pragma once
#include "app/game.h"

// Moves the performer's drawing animation on by one frame (squash, limbs,
// wings) and works out where every part is drawn; also sets the heading
// matrix that control moves along in the next update.
void AdvancePlayerPose(Game& game);
// Records this frame's placement for the trailing camera and the billboards.
void PushPlayerHistory(Game& game);
void DrawPlayer(const Game& game);
