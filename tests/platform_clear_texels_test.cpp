/*
 * Checks a map that tells whether a rectangle of a picture can be sampled without meeting ink, and
 * the search for the largest rectangle in a grid of clear cells. The map tests put ink in an
 * otherwise clear picture, build the map from it and ask about rectangles in texel coordinates.
 * The search test needs no picture: it passes its grid of flags directly.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/clear_texels.h"

namespace {

// A 64 x 48 picture, clear but for the texels listed (x, y).
Image ClearPictureWithInkAt(const std::vector<std::pair<int, int>>& ink) {
  Image image;
  image.width = 64;
  image.height = 48;
  image.mipLevels = 1;
  image.rgba.assign(64 * 48 * 4, 0);
  // Alpha is the last of a texel's four bytes, and 1 is the least value that counts as ink.
  for (const auto& [x, y] : ink) image.rgba[(static_cast<std::size_t>(y) * 64 + x) * 4 + 3] = 1;
  return image;
}

TEST(ClearTexelMap, ARectangleIsClearOnlyWhenNoInkIsWithinReach) {
  ClearTexelMap map;
  map.Build(ClearPictureWithInkAt({{40, 20}}));
  ASSERT_FALSE(map.Empty());
  struct Case {
    const char* name;
    float s0, t0, s1, t1;
    bool clear;
  };
  // Ink in texel (40, 20): cell (2, 1), texels 32..47 x 16..31. A sample
  // reaches kReach texels round its point, and the map knows cells alone.
  const Case cases[] = {
      {"far from the ink", 4, 4, 12, 12, true},
      {"reaching the picture's edge", 1, 4, 12, 12, false},
      {"reaching up to the inked cell", 4, 18, 29.9f, 22, true},
      {"reaching into the inked cell", 4, 18, 30.0f, 22, false},
      {"over the ink", 39, 19, 42, 21, false},
      {"reaching past the right edge", 50, 36, 62.5f, 40, false},
      {"corners given the other way round", 29, 29, 4, 20, true},
  };
  // The near misses show a reach of two texels: 29.9 + 2 = 31.9 stays in cell 1, while 30.0 + 2 =
  // 32 enters inked cell 2, though the ink itself is at 40. At the left edge, 1 - 2 falls outside
  // the picture.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(map.ClearAround(c.s0, c.t0, c.s1, c.t1), c.clear);
  }
}

TEST(ClearTexelMap, APictureWithInkInEveryCellHasNoMap) {
  std::vector<std::pair<int, int>> ink;
  for (int y = 0; y < 48; y += ClearTexelMap::kCell) {
    for (int x = 0; x < 64; x += ClearTexelMap::kCell) ink.push_back({x, y});
  }
  ClearTexelMap map;
  map.Build(ClearPictureWithInkAt(ink));
  EXPECT_TRUE(map.Empty());
  // No ink lies within two texels of this rectangle, the nearest being at (16, 16), but its cell
  // is inked and an empty map must never answer clear.
  EXPECT_FALSE(map.ClearAround(20, 20, 21, 21));
}

TEST(LargestClearRect, FindsTheLargestRectangleOfClearCells) {
  struct Case {
    const char* name;
    int width, height;
    std::vector<std::uint8_t> clear;
    CellRect expected;
  };
  const Case cases[] = {
      {"none clear", 3, 2, {0, 0, 0, 0, 0, 0}, {}},
      {"all clear", 3, 2, {1, 1, 1, 1, 1, 1}, {0, 0, 3, 2}},
      {"a ring round a hole", 4, 4, {0, 0, 0, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 0, 0, 0}, {1, 1, 3, 3}},
      {"wide beats tall", 5, 3, {1, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0}, {0, 1, 5, 2}},
      {"an L", 3, 3, {1, 0, 0, 1, 0, 0, 1, 1, 0}, {0, 0, 1, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int> scratch;
    const CellRect got = LargestClearRect(c.clear, c.width, c.height, scratch);
    EXPECT_EQ(got.Area(), c.expected.Area());
    // When nothing is clear the area alone is compared, so the search may return an empty
    // rectangle with any corners. Otherwise x1 and y1 are one past the last cell: a full 3 x 2
    // grid gives {0, 0, 3, 2}.
    if (c.expected.Area() > 0) {
      EXPECT_EQ(got.x0, c.expected.x0);
      EXPECT_EQ(got.y0, c.expected.y0);
      EXPECT_EQ(got.x1, c.expected.x1);
      EXPECT_EQ(got.y1, c.expected.y1);
    }
  }
}

}  // namespace
