#pragma once
#include <cstdint>
#include <vector>

// One level of a texture's mip chain, RGBA8, rows as in the picture.
struct MipLevel {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

// The next smaller level (half size, rounded down, at least 1 x 1): each texel
// is the bilinear sample of the level above at its centre, in 8-bit steps
// (along the row, rounded, then down the column, rounded), which is what
// Mesa's own mipmap generation gives, texel for texel.
void HalveLevel(const std::uint8_t* rgba, int width, int height, MipLevel& out);
