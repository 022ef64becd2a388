#pragma once
#include <cstdint>
#include <vector>

// An RGBA8 picture in memory, rows top to bottom.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes
  // Texture levels made from it: 0 a full mip chain, 1 the picture alone.
  int mipLevels = 0;
};

// Loads a PNG or BMP file into a width x height picture (0 x 0: the file's own size): the file's pixels are
// copied unscaled into the top-left corner, cropped where the file is larger,
// the rest transparent black. PNG alpha is kept; BMP is opaque.
// Returns false (and leaves out empty) for a missing, unreadable or broken file.
bool LoadImageAtSize(const char* path, int width, int height, Image& out);

// Writes the picture as a PNG file. False when the file cannot be written.
bool SavePng(const char* path, const Image& image);
