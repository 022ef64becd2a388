#pragma once
#include "game/game.h"
#include "platform/files_ahead.h"

void LoadStartupAssets(Game& game);
// Title: stage and collision meshes. StageSelect: the select, wall and item
// meshes. Any other state: nothing.
void LoadSceneAssets(Game& game, GameState state);
// The backdrops and the player's meshes.
void FreeStartupMeshes(Game& game);
// The stage, collision, stage-select, wall and item meshes.
void FreeSceneMeshes(Game& game);

// What StartGame loads from files before its first frame: the backdrops, the
// player's and the title scene's meshes, the screen, world and panel pictures.
FilesToRead StartupFiles();
