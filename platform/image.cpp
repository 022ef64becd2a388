#include "platform/image.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

namespace {

// BMP pictures are always opaque, whatever their fourth byte holds.
bool IsBmpFile(std::FILE* file) {
  unsigned char magic[2] = {};
  const bool bmp = std::fread(magic, 1, 2, file) == 2 && magic[0] == 'B' && magic[1] == 'M';
  std::rewind(file);
  return bmp;
}

}  // namespace

bool LoadImageAtSize(const char* path, int width, int height, Image& out) {
  out = Image{};
  if (path == nullptr || width < 0 || height < 0) return false;
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr) return false;
  const bool bmp = IsBmpFile(file);
  int fileWidth = 0;
  int fileHeight = 0;
  int channels = 0;
  stbi_uc* pixels = stbi_load_from_file(file, &fileWidth, &fileHeight, &channels, 4);
  std::fclose(file);
  if (pixels == nullptr) return false;

  Image image;
  image.width = width == 0 ? fileWidth : width;
  image.height = height == 0 ? fileHeight : height;
  image.rgba.assign(static_cast<std::size_t>(image.width) * image.height * 4, 0);
  const int copyWidth = std::min(image.width, fileWidth);
  const int copyHeight = std::min(image.height, fileHeight);
  for (int y = 0; y < copyHeight; ++y) {
    const stbi_uc* source = pixels + static_cast<std::size_t>(y) * fileWidth * 4;
    std::uint8_t* target = image.rgba.data() + static_cast<std::size_t>(y) * image.width * 4;
    std::memcpy(target, source, static_cast<std::size_t>(copyWidth) * 4);
    if (bmp) {
      for (int x = 0; x < copyWidth; ++x) target[x * 4 + 3] = 255;
    }
  }
  stbi_image_free(pixels);
  out = std::move(image);
  return true;
}

bool SavePng(const char* path, const Image& image) {
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
    return false;
  }
  return stbi_write_png(path, image.width, image.height, 4, image.rgba.data(), image.width * 4) != 0;
}
