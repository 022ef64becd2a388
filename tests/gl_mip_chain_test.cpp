#include "platform/sdl/gl_mip_chain.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A one-channel picture as RGBA with that value in every channel.
std::vector<std::uint8_t> Grey(const std::vector<int>& values) {
  std::vector<std::uint8_t> rgba;
  for (const int v : values) rgba.insert(rgba.end(), 4, static_cast<std::uint8_t>(v));
  return rgba;
}

struct HalveCase {
  const char* name;
  int width;
  int height;
  std::vector<int> texels;  // rows top to bottom
  int outWidth;
  int outHeight;
  std::vector<int> expected;
};

// Rows are averaged first and rounded, then the two rows: 136 136 / 137 136
// gives 136 and 137 (136.5 rounds up), then 137 — not the 136 of the mean.
TEST(MipChain, HalvesAsTheDriverDoes) {
  const HalveCase cases[] = {
      {"rows first, then the column", 2, 2, {136, 136, 137, 136}, 1, 1, {137}},
      {"falling values round up too", 2, 2, {139, 138, 137, 137}, 1, 1, {138}},
      {"two blocks side by side", 4, 2, {0, 255, 10, 10, 255, 0, 20, 20}, 2, 1, {128, 15}},
      {"odd width: the middle texel", 3, 1, {10, 50, 90}, 1, 1, {50}},
      {"one column", 1, 4, {0, 100, 200, 200}, 1, 2, {50, 200}},
  };
  for (const HalveCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::uint8_t> source = Grey(c.texels);
    MipLevel out;
    HalveLevel(source.data(), c.width, c.height, out);
    ASSERT_EQ(out.width, c.outWidth);
    ASSERT_EQ(out.height, c.outHeight);
    EXPECT_EQ(out.rgba, Grey(c.expected));
  }
}

// Each channel is filtered on its own, in its own place.
TEST(MipChain, KeepsTheChannelsApart) {
  const std::vector<std::uint8_t> source = {10, 20, 30, 40, 50, 60, 70, 80,
                                            0,  0,  0,  0,  255, 255, 255, 255};
  MipLevel out;
  HalveLevel(source.data(), 2, 2, out);
  ASSERT_EQ(out.width, 1);
  ASSERT_EQ(out.height, 1);
  // Rows first: (30 40 50 60) and (128 128 128 128), then down: rounded up.
  EXPECT_EQ(out.rgba, (std::vector<std::uint8_t>{79, 84, 89, 94}));
}

}  // namespace
