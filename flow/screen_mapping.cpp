/*
 * Fits the 4:3 layer into a frame at the largest scale that shows all of it, centred, with the
 * spare room split evenly. The edges give the frame's borders in layer units.
 */
#include "flow/screen_mapping.h"

#include <algorithm>

ScreenMapping MapScreen(FrameSize frame) {
  constexpr float kWidth = static_cast<float>(kBackBufferWidth);
  constexpr float kHeight = static_cast<float>(kBackBufferHeight);
  // At least 1, so a frame of size 0 does not make the scale 0 and the divisions below fail.
  const float width = static_cast<float>(std::max(frame.width, 1));
  const float height = static_cast<float>(std::max(frame.height, 1));
  ScreenMapping mapping;
  mapping.scale = std::min(height / kHeight, width / kWidth);
  mapping.left = 0.5f * (width - kWidth * mapping.scale);
  mapping.top = 0.5f * (height - kHeight * mapping.scale);
  // 0 - x, not -x: a 4:3 frame's edges are +0, as the layer's own zero is.
  mapping.edgeLeft = 0.0f - mapping.left / mapping.scale;
  mapping.edgeRight = (width - mapping.left) / mapping.scale;
  mapping.edgeTop = 0.0f - mapping.top / mapping.scale;
  mapping.edgeBottom = (height - mapping.top) / mapping.scale;
  return mapping;
}

Matrix ScreenTransform(const ScreenMapping& mapping) {
  return MatrixScaling(mapping.scale, mapping.scale, 1.0f) *
         MatrixTranslation(mapping.left, mapping.top, 0.0f);
}

float AcrossStretch(const ScreenMapping& mapping) {
  // A 16:9 frame gives (16/9) / (4/3), about 1.33; a taller one gives 1.
  return std::max(1.0f, (mapping.edgeRight - mapping.edgeLeft) / static_cast<float>(kBackBufferWidth));
}
