/*
 * Tests the reader of X window dumps and the measure of how much of an image is coloured. Dump
 * builds a valid dump in memory, whose sizes the tests vary and whose bytes they damage. The
 * reader must return RGBA pixels for a good dump, and false with an error text for a bad one.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tools/screen_check/xwd_image.h"

namespace {

void PutBigEndian(std::string& bytes, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((value >> shift) & 0xff);
}

// A true-colour dump as Xvfb writes one: big-endian header with a window
// name, a colour map, then rows of least-significant-byte-first pixels padded
// to bytesPerLine.
std::string Dump(int width, int height, const std::vector<std::uint32_t>& pixels,
                 std::uint32_t colours = 2, std::uint32_t bytesPerLine = 0) {
  const std::string name = "screen\0\0";
  if (bytesPerLine == 0) bytesPerLine = width * 4;
  // The first field is the offset of the colour map: 25 fields of 4 bytes make 100, plus the name.
  const std::uint32_t header[25] = {
      100 + static_cast<std::uint32_t>(name.size()), 7, 2, 24, static_cast<std::uint32_t>(width),
      static_cast<std::uint32_t>(height), 0, 0, 32, 0, 32, 32, bytesPerLine, 4, 0xff0000, 0x00ff00,
      0x0000ff, 8, colours, colours, static_cast<std::uint32_t>(width),
      static_cast<std::uint32_t>(height), 0, 0, 0};
  std::string bytes;
  for (std::uint32_t field : header) PutBigEndian(bytes, field);
  bytes += name;
  // Each colour map entry takes 12 bytes. The non-zero filler would show up in the pixels if a
  // reader began too early.
  bytes += std::string(colours * 12, '\x55');
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::uint32_t p = pixels[y * width + x];
      for (int i = 0; i < 4; ++i) bytes += static_cast<char>((p >> (8 * i)) & 0xff);
    }
    bytes += std::string(bytesPerLine - width * 4, '\0');
  }
  return bytes;
}

TEST(XwdImage, ReadsTrueColourPixelsPastTheColourMapAndRowPadding) {
  // Two pixels fill 8 of each row's 12 bytes, leaving 4 of padding, and three map entries put 36
  // bytes before the first row.
  const std::string bytes = Dump(2, 2, {0xff0000, 0x00ff00, 0x0000ff, 0x808080}, 3, 12);
  Image image;
  std::string error;
  ASSERT_TRUE(screen_check::ReadXwd(bytes, image, error)) << error;
  ASSERT_EQ(image.width, 2);
  ASSERT_EQ(image.height, 2);
  const std::vector<std::uint8_t> expected = {255, 0,   0, 255, 0,   255, 0,   255,
                                              0,   0, 255, 255, 128, 128, 128, 255};
  EXPECT_EQ(image.rgba, expected);
}

TEST(XwdImage, RefusesShortOrForeignDumps) {
  const std::string good = Dump(2, 2, {0, 0, 0, 0});
  std::string notTrueColour = good;
  // Field 13 is the visual class, 4 in a good dump; being big-endian, its low byte is the last of
  // the four.
  notTrueColour[13 * 4 + 3] = 3;  // PseudoColor
  // In turn: too short for a header, one pixel byte missing, and a whole dump of the wrong class.
  for (const std::string& bytes : {std::string("xwd"), good.substr(0, good.size() - 1), notTrueColour}) {
    Image image;
    std::string error;
    EXPECT_FALSE(screen_check::ReadXwd(bytes, image, error));
    EXPECT_FALSE(error.empty());
  }
}

TEST(XwdImage, OnlyClearColoursCount) {
  Image image;
  image.width = 4;
  image.height = 1;
  // White, black, grey, red.
  image.rgba = {255, 255, 255, 255, 0, 0, 0, 255, 128, 128, 128, 255, 220, 30, 40, 255};
  // Only the red pixel counts, one of four; white, black and grey have equal channels.
  EXPECT_DOUBLE_EQ(screen_check::ColouredShare(image), 0.25);
}

}  // namespace
