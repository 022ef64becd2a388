#pragma once
#include "game/game.h"

// Title: loads the player meshes and places it at (0, 1.5, 0).
// StageIntro: puts it on the start of the selected stage. Otherwise nothing.
void PreparePlayer(Game& game);
