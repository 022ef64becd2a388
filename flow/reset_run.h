#pragma once
#include "game/game.h"

// Puts the per-run values back before each stage select.
void ResetRun(Game& game);
