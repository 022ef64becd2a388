#pragma once
#include "app/game.h"

// Every present mini ball, pin, knife and ball stand, in that order.
void DrawItems(Game& game);
void DrawMiniBall(Game& game, int slot);
void DrawPin(Game& game, int slot);
void DrawKnife(Game& game, int slot);
// Draws the stand's ball and, around every stand in use, the spinning effect.
void DrawBallStand(Game& game, int slot);
