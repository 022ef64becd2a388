#include "platform/sdl/gl_mip_chain.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace {

// Where a target texel's centre falls in the source: the two source texels
// either side of it and the weight of the second, in 256ths.
struct Tap {
  int first = 0;
  int second = 0;
  int weight = 0;
};

Tap TapAt(int target, int targetSize, int sourceSize) {
  const double centre =
      (target + 0.5) * static_cast<double>(sourceSize) / static_cast<double>(targetSize) - 0.5;
  const int first = static_cast<int>(std::floor(centre));
  Tap tap;
  tap.first = std::clamp(first, 0, sourceSize - 1);
  tap.second = std::min(tap.first + 1, sourceSize - 1);
  tap.weight = static_cast<int>(std::lround((centre - first) * 256.0));
  return tap;
}

// 8-bit linear interpolation, rounded half up.
int Lerp(int a, int b, int weight) { return a + (((b - a) * weight + 128) >> 8); }

}  // namespace

void HalveLevel(const std::uint8_t* rgba, int width, int height, MipLevel& out) {
  out.width = std::max(1, width / 2);
  out.height = std::max(1, height / 2);
  out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
  // Every row takes the same taps along it: worked out once per level.
  std::vector<Tap> columns(static_cast<std::size_t>(out.width));
  for (int x = 0; x < out.width; ++x) columns[static_cast<std::size_t>(x)] = TapAt(x, out.width, width);
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
  for (int y = 0; y < out.height; ++y) {
    const Tap ty = TapAt(y, out.height, height);
    const std::uint8_t* upper = rgba + static_cast<std::size_t>(ty.first) * rowBytes;
    const std::uint8_t* lower = rgba + static_cast<std::size_t>(ty.second) * rowBytes;
    std::uint8_t* texel = out.rgba.data() + static_cast<std::size_t>(y) * out.width * 4;
    for (const Tap& tx : columns) {
      const std::size_t left = static_cast<std::size_t>(tx.first) * 4;
      const std::size_t right = static_cast<std::size_t>(tx.second) * 4;
      for (std::size_t c = 0; c < 4; ++c) {
        const int top = Lerp(upper[left + c], upper[right + c], tx.weight);
        const int bottom = Lerp(lower[left + c], lower[right + c], tx.weight);
        texel[c] = static_cast<std::uint8_t>(Lerp(top, bottom, ty.weight));
      }
      texel += 4;
    }
  }
}
