#pragma once
#include <cstddef>
#include <vector>

#include "assets/texture_set.h"
#include "platform/files_ahead.h"
#include "platform/graphics_device.h"

// A picture file and the size it is loaded at.
struct TextureFile {
  const char* path;
  int width;
  int height;
};

template <std::size_t N>
void ListTextureFiles(const TextureFile (&files)[N], std::vector<PictureToRead>& pictures) {
  for (const TextureFile& file : files) pictures.push_back({file.path, file.width, file.height});
}

void LoadScreenTextures(GraphicsDevice& device, ScreenTextures& textures, FilesAhead* ahead);
void LoadWorldTextures(GraphicsDevice& device, WorldTextures& textures, FilesAhead* ahead);
// The split banner.
void LoadSplitTextures(GraphicsDevice& device, WorldTextures& textures, FilesAhead* ahead);
void FreeScreenTextures(GraphicsDevice& device, ScreenTextures& textures);
void FreeWorldTextures(GraphicsDevice& device, WorldTextures& textures);
// The screen and world pictures, in loading order, at their sizes.
void ListStartupTextureFiles(std::vector<PictureToRead>& pictures);
