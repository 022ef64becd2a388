#pragma once
#include "app/game.h"

void UpdateRaceClock(Game& game, int stage);
bool InsideGoalBox(int stage, float x, float z);
