#pragma once
#include "app/game.h"

void UpdateRaceClock(Game& game, int stage);
// Holds or releases the race clock as the game is away or back: a panel
// open, the window inactive or hidden. Call after any of these changes.
void HoldRaceClockWhileAway(Game& game);
bool InsideGoalBox(int stage, float x, float z);
