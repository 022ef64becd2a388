#pragma once
#include "app/game.h"

void LoadPanelTextures(Game& game);
void FreePanelTextures(Game& game);
