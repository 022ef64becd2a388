#pragma once
#include "game/game.h"

// Moves the ghost's animation on by a step and sets the heading its next
// update moves along, as the player's own pose does.
void StepGhostPose(Game& game);
// The ghost, faint, after everything else of the scene; nothing while it is
// hidden, has no record run or the record run itself is being watched.
void DrawGhost(const Game& game);
