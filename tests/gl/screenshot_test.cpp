/*
 * Clears the back buffer to a known colour and checks that the same bytes come back, once through
 * a PNG that SaveScreenshot writes and LoadImageAtSize reads, once straight from a multisampled
 * buffer. The fixture opens the window and names a scratch folder for the screenshot tests; the
 * anti-aliasing test opens a window of its own because it needs other settings. Without a display
 * or an OpenGL 3.3 context the tests skip instead of failing.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include "app/screenshot.h"
#include "platform/image.h"
#include "platform/log.h"
#include "platform/sdl/gl_graphics.h"
#include "platform/sdl/sdl_platform.h"

namespace {

namespace fs = std::filesystem;

class Screenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') GTEST_SKIP() << "no display";
    if (!platform_.OpenQuietly()) GTEST_SKIP() << "no OpenGL 3.3 context";
    folder_ = fs::temp_directory_path() / ("quindle-shots-" + std::to_string(getpid()));
    // Removed and not made again, so the first test also shows that SaveScreenshot creates both
    // this folder and the one inside it.
    fs::remove_all(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  SdlPlatform platform_;
  fs::path folder_;
};

TEST_F(Screenshot, WritesThePictureAsAPngNamedByTheTime) {
  GlGraphics& gl = *platform_.Graphics();
  gl.Clear(true, true, 0xff2040c0u, 1.0f);
  gl.Present();
  std::tm when{};
  when.tm_year = 2024 - 1900;
  when.tm_mon = 4;
  when.tm_mday = 1;
  when.tm_hour = 18;
  when.tm_min = 30;
  when.tm_sec = 5;
  // Minus one lets mktime work out summer time itself, so the file name reads 18-30-05 in zones
  // with and without it.
  when.tm_isdst = -1;
  const std::time_t time = std::mktime(&when);
  const std::string path = SaveScreenshot(gl, (folder_ / "QUINDLE").string(), time);
  ASSERT_EQ(path, (folder_ / "QUINDLE" / "quindle-2024-05-01_18-30-05.png").string());
  Image shot;
  ASSERT_TRUE(LoadImageAtSize(path.c_str(), 0, 0, shot));
  EXPECT_EQ(shot.width, 640);
  EXPECT_EQ(shot.height, 480);
  // The clear colour holds alpha, red, green, blue from the top byte down; the picture stores red
  // first.
  EXPECT_EQ(shot.rgba[0], 0x20);
  EXPECT_EQ(shot.rgba[1], 0x40);
  EXPECT_EQ(shot.rgba[2], 0xc0);

  // A second in the same second keeps the first.
  const std::string second = SaveScreenshot(gl, (folder_ / "QUINDLE").string(), time);
  EXPECT_EQ(second, (folder_ / "QUINDLE" / "quindle-2024-05-01_18-30-05-2.png").string());
  EXPECT_TRUE(fs::exists(path));
}

TEST_F(Screenshot, AFolderThatCannotBeMadeIsALogLine) {
  fs::create_directories(folder_);
  const fs::path blocker = folder_ / "file";
  FILE* f = std::fopen(blocker.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  ScopedLogCapture log;
  // No folder can be made beneath a plain file, whatever rights the user running the test has.
  EXPECT_EQ(SaveScreenshot(*platform_.Graphics(), (blocker / "QUINDLE").string(), 0), "");
  EXPECT_TRUE(log.Contains("cannot make the screenshot folder")) << log.Text();
}

}  // namespace

namespace {

// Anti-aliased, the picture is resolved before it is read back.
TEST(AntiAliasing, TheMultisampledBackBufferReadsBackWhole) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') GTEST_SKIP() << "no display";
  SdlPlatform platform;
  DisplaySettings settings;
  settings.antiAliasing = 4;
  settings.anisotropy = 16;
  if (!platform.OpenQuietly(settings)) GTEST_SKIP() << "no OpenGL 3.3 context";
  GlGraphics& gl = *platform.Graphics();
  gl.Clear(true, true, 0xff804020u, 1.0f);
  gl.Present();
  Image picture;
  ASSERT_TRUE(gl.ReadBackBuffer(picture));
  ASSERT_EQ(picture.width, 640);
  // Row 240, column 320, four bytes a pixel: byte 615680, well away from the edges.
  const std::size_t centre = (240 * 640 + 320) * 4;
  EXPECT_EQ(picture.rgba[centre], 0x80);
  EXPECT_EQ(picture.rgba[centre + 1], 0x40);
  EXPECT_EQ(picture.rgba[centre + 2], 0x20);
}

}  // namespace
