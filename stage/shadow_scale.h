#pragma once

// Size factor of a drop shadow: it shrinks with the height above the ground
// but never below a fifth, so something high up still shows where it is.
constexpr float ShadowScaleFor(float groundDistance) {
  const float scale = 1.0f - 0.1f * groundDistance;
  return scale < 0.2f ? 0.2f : scale;
}
