#pragma once
#include "app/game.h"

void ResetWall(Game& game, int wall);
void DrawIntactWall(Game& game, int wall);
void DrawBrokenWall(Game& game, int wall);
