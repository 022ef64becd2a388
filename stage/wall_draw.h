#pragma once
#include "app/game.h"

void ResetWall(Game& game, int wall);
// Moves the pieces of a broken wall on by a frame and keeps its break sound
// asked for while they fly; records what the frame shows of every wall.
void AdvanceWalls(Game& game);
// Every wall as the frame picture holds it, whole or in flying pieces.
void DrawWalls(const Game& game);
