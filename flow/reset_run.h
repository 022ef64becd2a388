#pragma once
#include "app/game.h"

// Puts the per-run values back before each stage select.
void ResetRun(Game& game);
