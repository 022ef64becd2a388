#include "assets/asset_loading.h"

// Placeholder until this module is written.
void LoadStartupAssets(Game&) {}
void LoadSceneAssets(Game&, GameState) {}
void FreeSceneMeshes(Game&) {}
