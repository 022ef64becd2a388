#pragma once
#include "app/game.h"

void LoadScreenTextures(Game& game);
void LoadWorldTextures(Game& game);
void FreeScreenTextures(Game& game);
void FreeWorldTextures(Game& game);
