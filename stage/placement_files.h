#pragma once
#include "app/game.h"

void ClearItems(ItemSet& items);
void ReadItemFile(Game& game, int stage);
void ReadAudienceFile(Game& game, int stage);
