#pragma once
#include <vector>

#include "app/game.h"
#include "platform/files_ahead.h"

void LoadPanelTextures(Game& game);
void FreePanelTextures(Game& game);
// The panel pictures, in loading order, at their sizes.
void ListPanelTextureFiles(std::vector<PictureToRead>& pictures);
