#include "platform/graphics_device.h"

TextureId LoadTextureFile(GraphicsDevice& device, const char* path, int width, int height) {
  Image image;
  if (path == nullptr || !LoadImageAtSize(path, width, height, image)) return kNoTexture;
  return device.CreateTexture(image);
}
