// Display settings handed over while the window is open: the next frame
// takes up the window's size, the picture's shape, the render scale and the
// sample count, and drawing goes on under new vsync and filtering.
#include <SDL.h>

#include "app/apply_display.h"
#include "flow/frame_clock.h"
#include "tests/gl/gl_device_fixture.h"

namespace {

constexpr std::uint32_t kBlue = 0xff0000ffu;
constexpr std::uint32_t kWhite = 0xffffffffu;

class GlDisplayApply : public GlDevice {
 protected:
  // A white diamond on blue: its edges run diagonally across the pixels.
  void DrawDiamond(TextureId texture = kNoTexture) {
    gl_->SetPacingClock(fakeClock_);
    gl_->BeginScene();
    gl_->Clear(true, true, kBlue, 1.0f);
    gl_->SetLighting(false);
    gl_->SetTexture(texture);
    gl_->SetTransform(TransformKind::World, MatrixIdentity());
    LookAlongZ();
    const float h = 1.5f;
    const SignVertex diamond[4] = {
        {0, h, 0, kWhite, 0.5f, 0}, {h, 0, 0, kWhite, 1, 0.5f}, {0, -h, 0, kWhite, 0.5f, 1}, {-h, 0, 0, kWhite, 0, 0.5f}};
    gl_->DrawQuadFan(diamond);
    gl_->EndScene();
    gl_->Present();
  }

  // Pixels neither blue nor the diamond's colour: the blend an anti-aliased edge leaves.
  static int EdgeBlends(const Image& picture) {
    int blends = 0;
    for (std::size_t at = 0; at < picture.rgba.size(); at += 4) {
      const int r = picture.rgba[at];
      blends += r > 8 && r < 247 ? 1 : 0;
    }
    return blends;
  }

  bool WindowIs(int width, int height) {
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(SDL_GL_GetCurrentWindow(), &w, &h);
    return w == width && h == height;
  }
};

TEST_F(GlDisplayApply, TheNextFrameTakesUpTheWindowSizeShapeAndRenderScale) {
  struct Case {
    const char* name;
    int windowWidth, windowHeight;
    PictureShape shape;
    float renderScale;
    int width, height;  // the frame's
  };
  const Case cases[] = {
      {"800x600, wide", 800, 600, PictureShape::Wide, 1.0f, 800, 600},
      {"1024x576, 4:3", 1024, 576, PictureShape::FourThree, 1.0f, 768, 576},
      {"800x600, stretched at half scale", 800, 600, PictureShape::Stretched, 0.5f, 400, 300},
      {"640x480 at twice the pixels", 640, 480, PictureShape::Wide, 2.0f, 1280, 960},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DisplaySettings display;
    display.windowWidth = c.windowWidth;
    display.windowHeight = c.windowHeight;
    display.shape = c.shape;
    display.renderScale = c.renderScale;
    platform_.ApplyDisplay(display);
    if (!WindowIs(c.windowWidth, c.windowHeight)) GTEST_SKIP() << "the X server kept another size";
    const FrameSize next = gl_->NextFrameSize();
    EXPECT_EQ(next.width, c.width);
    EXPECT_EQ(next.height, c.height);
    // The window's own buffers may take the new size only at a swap.
    DrawDiamond();
    DrawDiamond();
    ASSERT_TRUE(gl_->Ready());
    Image picture;
    ASSERT_TRUE(gl_->ReadBackBuffer(picture));
    EXPECT_EQ(picture.width, c.width);
    EXPECT_EQ(picture.height, c.height);
    ExpectPixel(c.width / 2, c.height / 2, Rgb{255, 255, 255});
    ExpectPixel(2, 2, Rgb{0, 0, 255});
  }
}

TEST_F(GlDisplayApply, AWindowLargerThanTheScreenIsFittedToIt) {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w >= 4000) GTEST_SKIP() << "screen too large";
  DisplaySettings display;
  display.windowWidth = 4000;
  display.windowHeight = 3000;
  display.renderScale = 1.0f;
  platform_.ApplyDisplay(display);
  int w = 0;
  int h = 0;
  SDL_GetWindowSize(SDL_GL_GetCurrentWindow(), &w, &h);
  EXPECT_LE(w, usable.w);
  EXPECT_LE(h, usable.h);
  EXPECT_LE(gl_->NextFrameSize().width, usable.w);
}

TEST_F(GlDisplayApply, AntiAliasingVsyncAndFilteringChangeWhileDrawingGoesOn) {
  const auto openedShowingTime = gl_->ShowingTime();
  const bool anisotropic = epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") ||
                           epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic");
  const TextureId white = SolidTexture(64, 255, 255, 255);
  struct Case {
    const char* name;
    int antiAliasing;
    bool vsync;
    int anisotropy;
  };
  const Case cases[] = {
      {"4 samples, no vsync, 16x filtering", 4, false, 16},
      {"no samples, vsync, filtering off", 0, true, 1},
      {"2 samples, vsync, 4x filtering", 2, true, 4},
      {"off again, no vsync", 0, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DisplaySettings display;
    display.antiAliasing = c.antiAliasing;
    display.vsync = c.vsync;
    display.anisotropy = c.anisotropy;
    display.renderScale = 1.0f;
    platform_.ApplyDisplay(display);
    EXPECT_EQ(gl_->Samples() > 1, c.antiAliasing > 1);
    if (anisotropic) {
      EXPECT_EQ(gl_->Anisotropy() > 1, c.anisotropy > 1);
    }
    // Without vsync the showing time that stands in for it goes too; with
    // it, it is the one the device opened with.
    EXPECT_EQ(gl_->ShowingTime(), c.vsync ? openedShowingTime : std::chrono::microseconds{0});
    DrawDiamond(white);
    ASSERT_TRUE(gl_->Ready());
    Image picture;
    ASSERT_TRUE(gl_->ReadBackBuffer(picture));
    ExpectPixel(picture.width / 2, picture.height / 2, Rgb{255, 255, 255});
    ExpectPixel(2, 2, Rgb{0, 0, 255});
    if (c.antiAliasing > 1) {
      EXPECT_GT(EdgeBlends(picture), 0) << "the edges are smoothed";
    } else {
      EXPECT_EQ(EdgeBlends(picture), 0) << "the edges are hard";
    }
  }
  gl_->ReleaseTexture(white);
}

// The frame clock follows the frame cap, and the pacing a vsync change sets.
TEST_F(GlDisplayApply, TheFrameClockTakesUpTheFrameCapAndVsync) {
  Game game(platform_.Services());
  game.settings.renderScale = 1.0f;
  struct Case {
    const char* name;
    int frameCap;
    bool vsync;
    std::uint64_t intervalUs;  // kPaced: the display's own pace, where showing does not wait for it
  };
  constexpr std::uint64_t kPaced = ~0ull;
  const Case cases[] = {
      {"30 a second", 30, true, 33333},
      {"auto without vsync", kAutoFrameCap, false, 1000000u / kDefaultFrameCap},
      {"no cap", 0, false, 0},
      {"auto with vsync", kAutoFrameCap, true, kPaced},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game.settings.frameCap = c.frameCap;
    game.settings.vsync = c.vsync;
    ApplyDisplay(game, platform_);
    const DisplayPacing pacing = platform_.Pacing();
    if (!c.vsync) {
      EXPECT_FALSE(pacing.presentWaitsForRefresh);
    }
    const std::uint64_t expected =
        c.intervalUs != kPaced ? c.intervalUs : pacing.presentWaitsForRefresh ? 0 : pacing.frameUs;
    EXPECT_EQ(game.flow.frameClock.frameIntervalUs, expected);
  }
}

}  // namespace
