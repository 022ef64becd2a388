// The back buffer follows the window: a frame is drawn at the window's size
// (its 4:3 part where the picture keeps that shape), and the scene fills it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "platform/sdl/gl_graphics.h"
#include "platform/sdl/sdl_platform.h"

namespace {

struct Rgb {
  int r, g, b;
};

Rgb At(const Image& picture, int x, int y) {
  const std::size_t at = (static_cast<std::size_t>(y) * picture.width + x) * 4;
  return Rgb{picture.rgba[at], picture.rgba[at + 1], picture.rgba[at + 2]};
}

constexpr float kFieldOfView = 1.0471976f;
constexpr std::uint32_t kClear = 0xff0000ffu;  // blue
constexpr std::uint32_t kScene = 0xff00ff00u;  // green

// Draws one frame: a clear, and an unlit square over 90% of the view's width
// and height, seen with the frame's aspect.
void DrawFrame(GlGraphics& gl) {
  const FrameSize size = gl.NextFrameSize();
  const float aspect = size.Aspect();
  gl.BeginScene();
  gl.Clear(true, true, kClear, 1.0f);
  gl.SetLighting(false);
  gl.SetTexture(kNoTexture);
  gl.SetTransform(TransformKind::World, MatrixIdentity());
  gl.SetTransform(TransformKind::View, MatrixLookAtLH(Vec3{0, 0, -5}, Vec3{0, 0, 0}, Vec3{0, 1, 0}));
  gl.SetTransform(TransformKind::Projection, MatrixPerspectiveFovLH(kFieldOfView, aspect, 1.0f, 100.0f));
  const float h = 0.9f * 5.0f * std::tan(0.5f * kFieldOfView);
  const float w = h * aspect;
  const SignVertex quad[4] = {
      {-w, h, 0, kScene, 0, 0}, {w, h, 0, kScene, 1, 0}, {w, -h, 0, kScene, 1, 1}, {-w, -h, 0, kScene, 0, 1}};
  gl.DrawQuadFan(quad);
  gl.EndScene();
  gl.Present();
}

TEST(GlFrameSize, AFrameIsDrawnAtTheWindowsSizeAndTheSceneFillsIt) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') GTEST_SKIP() << "no display";
  struct Case {
    const char* name;
    PictureShape shape;
    int windowWidth, windowHeight;
    int width, height;  // the picture read back
  };
  const Case cases[] = {
      {"16:9, wide", PictureShape::Wide, 1280, 720, 1280, 720},
      {"16:9, 4:3", PictureShape::FourThree, 1280, 720, 960, 720},
      {"back to 640 x 480", PictureShape::Wide, 640, 480, 640, 480},
      {"21:9, wide", PictureShape::Wide, 1680, 720, 1680, 720},
  };
  SdlPlatform platform;
  DisplaySettings settings;
  settings.renderScale = 1.0f;
  if (!platform.OpenQuietly(settings)) GTEST_SKIP() << "no OpenGL 3.3 context";
  GlGraphics& gl = *platform.Graphics();
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gl.SetPresentation(c.shape, 1.0f, 1);
    SDL_SetWindowSize(window, c.windowWidth, c.windowHeight);
    int drawableWidth = 0;
    int drawableHeight = 0;
    SDL_GL_GetDrawableSize(window, &drawableWidth, &drawableHeight);
    if (drawableWidth != c.windowWidth || drawableHeight != c.windowHeight) {
      GTEST_SKIP() << "the X server gave a " << drawableWidth << " x " << drawableHeight << " window";
    }
    // The window's own buffers may take the new size only at a swap; the
    // frame after it is the one to read.
    DrawFrame(gl);
    DrawFrame(gl);
    ASSERT_TRUE(gl.Ready());
    Image picture;
    ASSERT_TRUE(gl.ReadBackBuffer(picture));
    ASSERT_EQ(picture.width, c.width);
    ASSERT_EQ(picture.height, c.height);
    // The square reaches to 5% of each side of the whole picture, not of a
    // 4:3 part in its middle; outside it the clear shows.
    const int x0 = c.width / 20;
    const int y0 = c.height / 20;
    for (const auto& [x, y] : {std::pair{x0 + 3, y0 + 3}, std::pair{c.width - x0 - 4, y0 + 3},
                               std::pair{x0 + 3, c.height - y0 - 4}, std::pair{c.width / 2, c.height / 2}}) {
      EXPECT_EQ(At(picture, x, y).g, 255) << "at " << x << ", " << y;
    }
    for (const auto& [x, y] : {std::pair{x0 - 4, c.height / 2}, std::pair{c.width - x0 + 3, c.height / 2},
                               std::pair{c.width / 2, y0 - 4}}) {
      EXPECT_EQ(At(picture, x, y).b, 255) << "at " << x << ", " << y;
      EXPECT_EQ(At(picture, x, y).g, 0) << "at " << x << ", " << y;
    }
  }
}

}  // namespace
