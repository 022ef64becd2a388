#pragma once
#include <string>

#include "tests/support/headless_game.h"

// Copies the game's data folder into dir.
void CopyGameData(const ScopedDataDir& dir);

// Boots the game on the headless devices in the working directory and lets
// the bot ride stage 1 for a few seconds; returns every line logged meanwhile.
std::string LogOfBootAndStageOne();
