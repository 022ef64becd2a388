#pragma once
#include "app/game.h"

// Title: loads the player meshes and places it at (0, 1.5, 0).
// StageIntro: puts it on the start of the selected stage. Otherwise nothing.
void PreparePlayer(Game& game);
Vec3 StageStartPoint(int stage);
// Where the performer rocks on the title screen: (0, 1.5, 0).
void PlacePlayerOnTitle(Game& game);
