#pragma once
#include "app/game.h"

void DrawItems(Game& game);
