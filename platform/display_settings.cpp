/*
 * Starts from the whole window and shortens at most one axis, so the picture keeps its shape and
 * sits centred between its bars.
 */
#include "platform/display_settings.h"

#include <cstdint>

PictureRect FitPicture(int windowWidth, int windowHeight, int pictureWidth, int pictureHeight,
                       bool keepAspect) {
  if (!keepAspect || windowWidth <= 0 || windowHeight <= 0 || pictureWidth <= 0 ||
      pictureHeight <= 0) {
    return PictureRect{0, 0, windowWidth, windowHeight};
  }
  // Compare windowWidth / windowHeight with pictureWidth / pictureHeight in whole numbers.
  const std::int64_t wide = static_cast<std::int64_t>(windowWidth) * pictureHeight;
  const std::int64_t tall = static_cast<std::int64_t>(windowHeight) * pictureWidth;
  PictureRect rect{0, 0, windowWidth, windowHeight};
  if (wide > tall) {
    // A 1920 x 1080 window and a 640 x 480 picture give wide 921600 and tall 691200, so width is
    // 691200 / 480 = 1440 and x is 240.
    rect.width = static_cast<int>(tall / pictureHeight);  // bars left and right
    rect.x = (windowWidth - rect.width) / 2;
  } else if (tall > wide) {
    rect.height = static_cast<int>(wide / pictureWidth);  // bars above and below
    rect.y = (windowHeight - rect.height) / 2;
  }
  return rect;
}
