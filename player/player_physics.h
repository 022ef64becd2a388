#pragma once
#include "app/game.h"

void UpdatePlayerPhysics(Game& game);
