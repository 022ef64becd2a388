#include "platform/graphics_device.h"

#include "platform/files_ahead.h"

TextureId LoadTextureFile(GraphicsDevice& device, const char* path, int width, int height,
                          FilesAhead* ahead) {
  Image image;
  if (path == nullptr) return kNoTexture;
  if ((ahead == nullptr || !ahead->TakePicture(path, width, height, image)) &&
      !LoadImageAtSize(path, width, height, image)) {
    return kNoTexture;
  }
  // The loose screen and world images have one level: far quads sample the
  // picture itself, never a blurred copy.
  image.mipLevels = 1;
  return device.CreateTexture(image);
}
