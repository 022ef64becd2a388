#pragma once
#include "game/game.h"

void ResetWall(Game& game, int wall);
// Moves the pieces of a broken wall on by a step and keeps its break sound
// asked for while they fly; records what the step shows of every wall.
void StepWalls(Game& game);
// Every wall as the frame picture holds it, whole or in flying pieces.
void DrawWalls(const Game& game);
