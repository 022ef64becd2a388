#pragma once
#include <string>
#include <vector>

#include "app/game.h"

// Title: loads the player meshes and places it at (0, 1.5, 0).
// StageIntro: puts it on the start of the selected stage. Otherwise nothing.
void PreparePlayer(Game& game);
// The files PreparePlayer loads on the title, in its order.
void ListPlayerMeshFiles(std::vector<std::string>& files);
Vec3 StageStartPoint(int stage);
// Where the performer rocks on the title screen: (0, 1.5, 0).
void PlacePlayerOnTitle(Game& game);
