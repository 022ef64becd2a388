#include "platform/sdl/gl_mip_chain.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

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
  const auto at = [&](int x, int y, int channel) {
    return static_cast<int>(rgba[(static_cast<std::size_t>(y) * width + x) * 4 + channel]);
  };
  for (int y = 0; y < out.height; ++y) {
    const Tap ty = TapAt(y, out.height, height);
    for (int x = 0; x < out.width; ++x) {
      const Tap tx = TapAt(x, out.width, width);
      std::uint8_t* texel = out.rgba.data() + (static_cast<std::size_t>(y) * out.width + x) * 4;
      for (int c = 0; c < 4; ++c) {
        const int top = Lerp(at(tx.first, ty.first, c), at(tx.second, ty.first, c), tx.weight);
        const int bottom = Lerp(at(tx.first, ty.second, c), at(tx.second, ty.second, c), tx.weight);
        texel[c] = static_cast<std::uint8_t>(Lerp(top, bottom, ty.weight));
      }
    }
  }
}
