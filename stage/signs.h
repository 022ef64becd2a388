#pragma once
#include "app/game.h"

void DrawSignsAndShadows(Game& game);
void DrawAudience(Game& game);
void ClearAudienceBob(Game& game);
