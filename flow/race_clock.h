#pragma once
#include "game/game.h"

// Reads the update clock, which stands still while the game is away (a panel
// open, the window inactive or hidden): only play is timed.
void UpdateRaceClock(Game& game, int stage);
bool InsideGoalBox(int stage, float x, float z);
