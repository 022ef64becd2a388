#include "assets/texture_loading.h"

// Placeholder until this module is written.
void LoadScreenTextures(Game&) {}
void LoadWorldTextures(Game&) {}
void FreeScreenTextures(Game&) {}
void FreeWorldTextures(Game&) {}
