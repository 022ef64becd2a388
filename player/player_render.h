#pragma once
#include "app/game.h"

void DrawPlayer(Game& game);
void PushPlayerHistory(Game& game);
