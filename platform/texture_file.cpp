#include "platform/graphics_device.h"

TextureId LoadTextureFile(GraphicsDevice& device, const char* path, int width, int height) {
  Image image;
  if (path == nullptr || !LoadImageAtSize(path, width, height, image)) return kNoTexture;
  // The loose screen and world images have one level: far quads sample the
  // picture itself, never a blurred copy.
  image.mipLevels = 1;
  return device.CreateTexture(image);
}
