#pragma once
#include "app/game.h"

void LoadStartupAssets(Game& game);
// Title: stage and collision meshes. StageSelect: the select, wall and item
// meshes. Any other state: nothing.
void LoadSceneAssets(Game& game, GameState state);
void FreeSceneMeshes(Game& game);  // every MeshSet mesh and the player meshes
