#pragma once
#include <vector>

#include "assets/texture_set.h"
#include "platform/files_ahead.h"
#include "platform/graphics_device.h"

void LoadPanelTextures(GraphicsDevice& device, PanelTextures& textures, FilesAhead* ahead);
void FreePanelTextures(GraphicsDevice& device, PanelTextures& textures);
// The panel pictures, in loading order, at their sizes.
void ListPanelTextureFiles(std::vector<PictureToRead>& pictures);
