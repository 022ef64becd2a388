#pragma once
#include <cstddef>
#include <vector>

#include "app/game.h"
#include "platform/files_ahead.h"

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

void LoadScreenTextures(Game& game);
void LoadWorldTextures(Game& game);
void FreeScreenTextures(Game& game);
void FreeWorldTextures(Game& game);
// The screen and world pictures, in loading order, at their sizes.
void ListStartupTextureFiles(std::vector<PictureToRead>& pictures);
