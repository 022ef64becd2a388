#pragma once
#include "app/game.h"

void UpdatePlayerControl(Game& game);
