#pragma once
#include "game/game.h"

// Scores the run, updates the stage records and saves them.
void FinishRun(Game& game);
// 2 x ((stage + 1) x 5000 - t), never below 0.
std::int32_t TimeBonus(int stage, std::int32_t hundredths);
