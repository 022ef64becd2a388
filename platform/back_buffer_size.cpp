/*
 * Sizes the back buffer: PictureArea fits the shape into the drawable, then BackBufferSize
 * multiplies both sides by a scale such as ChooseRenderScale returns.
 */
#include "platform/back_buffer_size.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kSoftwarePixels = static_cast<float>(kBackBufferWidth * kBackBufferHeight);
}  // namespace

float ChooseRenderScale(float setting, bool softwareRenderer, int pictureWidth, int pictureHeight) {
  if (setting != kAutoRenderScale) return std::clamp(setting, kLeastRenderScale, kMostRenderScale);
  // An empty picture leaves here, before its zero area would become a divisor.
  if (!softwareRenderer || pictureWidth <= 0 || pictureHeight <= 0) return 1.0f;
  const float pixels = static_cast<float>(pictureWidth) * static_cast<float>(pictureHeight);
  // The scale applies to both sides, hence the root: four times kSoftwarePixels gives sqrt(1/4) =
  // 0.5. Smaller pictures stay at 1.
  return std::clamp(std::sqrt(kSoftwarePixels / pixels), kLeastRenderScale, 1.0f);
}

FrameSize PictureArea(int drawableWidth, int drawableHeight, PictureShape shape) {
  if (shape == PictureShape::Wide) return FrameSize{drawableWidth, drawableHeight};
  const PictureRect fitted =
      FitPicture(drawableWidth, drawableHeight, kBackBufferWidth, kBackBufferHeight, true);
  return FrameSize{fitted.width, fitted.height};
}

FrameSize BackBufferSize(int drawableWidth, int drawableHeight, PictureShape shape, float scale,
                         int largest) {
  const FrameSize area = PictureArea(drawableWidth, drawableHeight, shape);
  const auto scaled = [&](int side) {
    const int pixels = static_cast<int>(std::lround(static_cast<float>(side) * scale));
    // Even an empty drawable gives 1 pixel a side; largest at 0 or below means no upper limit.
    return largest > 0 ? std::clamp(pixels, 1, largest) : std::max(pixels, 1);
  };
  return FrameSize{scaled(area.width), scaled(area.height)};
}
