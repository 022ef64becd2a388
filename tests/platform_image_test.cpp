/*
 * Checks the loading of PNG and BMP files into RGBA pictures, at a size the caller gives or at the
 * file's own. Small files are written to a scratch folder, loaded back and compared texel by texel
 * with the values they were made from. The remaining tests feed the loader absent, broken,
 * oversized and endless input, and expect an empty picture, with the reason in the log where that
 * is checked.
 */
#include <gtest/gtest.h>

#include <stb/stb_image_write.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/image.h"
#include "platform/log.h"
#include "tests/support/headless_game.h"

namespace {

// A 3 x 2 picture whose every texel is distinct and half transparent.
std::vector<std::uint8_t> SourcePixels() {
  std::vector<std::uint8_t> pixels;
  for (int i = 0; i < 6; ++i) {
    pixels.insert(pixels.end(), {static_cast<std::uint8_t>(10 + i), static_cast<std::uint8_t>(20 + i),
                                 static_cast<std::uint8_t>(30 + i), static_cast<std::uint8_t>(128 + i)});
  }
  return pixels;
}

// Packs a texel as 0xRRGGBBAA, so one comparison covers the four channels and a mismatch prints
// readably.
std::uint32_t Texel(const Image& image, int x, int y) {
  const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// Works out anew what SourcePixels stored. Texel (2, 1) has i = 5, so its bytes are 15, 25, 35 and
// 133, or 0x0F192385; when opaque the last byte is 0xFF.
std::uint32_t SourceTexel(int x, int y, bool opaque) {
  const int i = y * 3 + x;
  const std::uint32_t alpha = opaque ? 255u : static_cast<std::uint32_t>(128 + i);
  return (static_cast<std::uint32_t>(10 + i) << 24) | (static_cast<std::uint32_t>(20 + i) << 16) |
         (static_cast<std::uint32_t>(30 + i) << 8) | alpha;
}

struct SizeCase {
  int width;
  int height;
  int expectedWidth;
  int expectedHeight;
};

}  // namespace

TEST(Image, CopiesUnscaledIntoTheTopLeftAtAFixedSize) {
  ScopedDataDir dir;
  const std::vector<std::uint8_t> pixels = SourcePixels();
  ASSERT_NE(stbi_write_png("data/img/a.png", 3, 2, 4, pixels.data(), 3 * 4), 0);
  ASSERT_NE(stbi_write_bmp("data/img/a.bmp", 3, 2, 4, pixels.data()), 0);
  const SizeCase sizes[] = {
      {4, 4, 4, 4},  // padded with transparent black
      {2, 1, 2, 1},  // cropped
      {5, 1, 5, 1},  // wider but shorter
      {0, 0, 3, 2},  // the file's own size
  };
  for (const char* path : {"data/img/a.png", "data/img/a.bmp"}) {
    // Both files are written from the same half transparent pixels, but the BMP is expected back
    // with alpha 255 throughout.
    const bool opaque = std::string(path).ends_with(".bmp");
    for (const SizeCase& size : sizes) {
      SCOPED_TRACE(testing::Message() << path << " at " << size.width << " x " << size.height);
      Image image;
      ASSERT_TRUE(LoadImageAtSize(path, size.width, size.height, image));
      ASSERT_EQ(image.width, size.expectedWidth);
      ASSERT_EQ(image.height, size.expectedHeight);
      ASSERT_EQ(image.rgba.size(), static_cast<std::size_t>(image.width * image.height * 4));
      for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
          // Texels outside the 3 x 2 source must be zero in all four channels. At 5 x 1, x = 0 to
          // 2 come from the file's top row and x = 3 and 4 are padding; nothing is stretched.
          const std::uint32_t expected = (x < 3 && y < 2) ? SourceTexel(x, y, opaque) : 0u;
          EXPECT_EQ(Texel(image, x, y), expected) << "texel " << x << ", " << y;
        }
      }
    }
  }
}

TEST(Image, MissingOrBrokenFilesLeaveThePictureEmpty) {
  ScopedDataDir dir;
  dir.WriteFile("data/img/empty.png", "");
  dir.WriteFile("data/img/noise.png", "\x89PNG\r\n\x1a\n this is not a picture");
  dir.WriteFile("data/img/noise.bmp", "BM not a bitmap either");
  // The cast is needed because a bare nullptr has a type of its own, and the list's element type
  // could not be deduced.
  for (const char* path : {"data/img/absent.png", "data/img/empty.png", "data/img/noise.png",
                           "data/img/noise.bmp", static_cast<const char*>(nullptr)}) {
    SCOPED_TRACE(path == nullptr ? "null" : path);
    Image image;
    // Filled beforehand, so the checks below prove that a failed load clears the picture instead
    // of leaving the old one.
    image.width = 7;
    image.rgba.resize(4);
    EXPECT_FALSE(LoadImageAtSize(path, 16, 16, image));
    EXPECT_EQ(image.width, 0);
    EXPECT_TRUE(image.rgba.empty());
  }
}

// Each of these would be decoded at its declared size (up to gigabytes) or
// taken as a picture with no pixels if the header were not read first.
TEST(Image, HostilePicturesAreRefusedWithALogLine) {
  const std::string hostile = std::string(QUINDLE_SOURCE_DIR) + "/tests/fixtures/hostile/";
  struct Case {
    const char* file;
    const char* problem;
  };
  // The sizes are those the headers declare. At four bytes a texel, 16384 x 16383 would need
  // 1,073,676,288 bytes, just under 1 GiB.
  const Case cases[] = {
      {"tga_lookalike.png", "not a PNG or BMP picture"},
      {"header_only.bmp", "a picture of 20000 x 8460 is out of bounds"},
      {"huge_declared.png", "a picture of 16384 x 16383 is out of bounds"},
      {"zero_width.bmp", "cannot load"},
      {"zero_height.bmp", "cannot load"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string path = hostile + c.file;
    ScopedLogCapture log;
    Image image;
    // The small size asked for makes no difference: the bound applies to the size the file
    // declares, before any cropping.
    EXPECT_FALSE(LoadImageAtSize(path.c_str(), 64, 64, image));
    EXPECT_TRUE(image.rgba.empty());
    EXPECT_TRUE(log.Contains(path + ": cannot load")) << log.Text();
    EXPECT_TRUE(log.Contains(c.problem)) << log.Text();
  }
}

TEST(Image, SidesUpTo8192AreTaken) {
  ScopedDataDir dir;
  // One row serves both files; the narrower one uses its first 8192 texels. At a height of 1 both
  // pictures are tiny, so it is the length of a side that is refused, not the area.
  const std::vector<std::uint8_t> row(8193 * 4, 200);
  ASSERT_NE(stbi_write_png("data/img/wide.png", 8192, 1, 4, row.data(), 8192 * 4), 0);
  ASSERT_NE(stbi_write_png("data/img/wider.png", 8193, 1, 4, row.data(), 8193 * 4), 0);
  Image image;
  EXPECT_TRUE(LoadImageAtSize("data/img/wide.png", 0, 0, image));
  EXPECT_EQ(image.width, 8192);
  ScopedLogCapture log;
  EXPECT_FALSE(LoadImageAtSize("data/img/wider.png", 16, 16, image));
  EXPECT_TRUE(log.Contains("8193 x 1 is out of bounds")) << log.Text();
}

TEST(Image, OnlyRegularFilesAreRead) {
  ScopedDataDir dir;
  // The link leads to a device that never ends, and opening a FIFO without a writer normally
  // blocks. If the kind of file were not checked first, this test could hang rather than fail.
  std::filesystem::create_symlink("/dev/zero", "data/img/zero.png");
  ASSERT_EQ(mkfifo("data/img/fifo.png", 0644), 0);
  for (const char* path : {"data/img/zero.png", "data/img/fifo.png"}) {
    ScopedLogCapture log;
    Image image;
    EXPECT_FALSE(LoadImageAtSize(path, 16, 16, image));
    EXPECT_TRUE(log.Contains("not a regular file")) << log.Text();
  }
}
