#pragma once
// A real window and GL device for the tests that draw and read back.
#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>

#include "platform/sdl/gl_graphics.h"
#include "platform/sdl/sdl_platform.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>


struct Rgb {
  int r = 0;
  int g = 0;
  int b = 0;
};

inline std::ostream& operator<<(std::ostream& out, const Rgb& c) {
  return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// Real window and context; every test draws into the back buffer and reads it.
class GlDevice : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((display == nullptr || *display == '\0') && (wayland == nullptr || *wayland == '\0')) {
      GTEST_SKIP() << "no display";
    }
    if (!platform_.OpenQuietly()) GTEST_SKIP() << "no OpenGL 3.3 context";
    gl_ = platform_.Graphics();
  }

  // With QUINDLE_GL_PNG_DIR set, each test leaves its picture there to look at.
  void TearDown() override {
    const char* folder = std::getenv("QUINDLE_GL_PNG_DIR");
    if (gl_ == nullptr || folder == nullptr) return;
    Image picture;
    if (!gl_->ReadBackBuffer(picture)) return;
    const std::string file = std::string(folder) + "/" +
                             ::testing::UnitTest::GetInstance()->current_test_info()->name() +
                             ".png";
    stbi_write_png(file.c_str(), picture.width, picture.height, 4, picture.rgba.data(),
                   picture.width * 4);
  }

  Rgb Pixel(int x, int y) {
    Image picture;
    if (!gl_->ReadBackBuffer(picture)) {
      ADD_FAILURE() << "the picture could not be read back";
      return Rgb{-1, -1, -1};
    }
    const std::size_t at = (static_cast<std::size_t>(y) * picture.width + x) * 4;
    return Rgb{picture.rgba[at], picture.rgba[at + 1], picture.rgba[at + 2]};
  }

  void ExpectPixel(int x, int y, Rgb expected, int tolerance = 2) {
    const Rgb got = Pixel(x, y);
    EXPECT_NEAR(got.r, expected.r, tolerance) << "at " << x << "," << y << " got " << got;
    EXPECT_NEAR(got.g, expected.g, tolerance) << "at " << x << "," << y << " got " << got;
    EXPECT_NEAR(got.b, expected.b, tolerance) << "at " << x << "," << y << " got " << got;
  }

  // What the window itself holds, counted from its top-left.
  Rgb WindowPixel(int x, int y) {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(SDL_GL_GetCurrentWindow(), &width, &height);
    GLint reading = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &reading);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    std::uint8_t rgba[4] = {0, 0, 0, 0};
    glReadPixels(x, height - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(reading));
    return Rgb{rgba[0], rgba[1], rgba[2]};
  }

  // A left-handed camera at (0, 0, -5) looking along +z.
  void LookAlongZ() {
    gl_->SetTransform(TransformKind::View,
                      MatrixLookAtLH(Vec3{0, 0, -5}, Vec3{0, 0, 0}, Vec3{0, 1, 0}));
    gl_->SetTransform(TransformKind::Projection,
                      MatrixPerspectiveFovLH(1.0471976f, 1.3333334f, 1.0f, 100.0f));
  }

  // An unlit square of half-size h at (x, y, z) in a given corner order.
  void DrawSquare(float x, float y, float z, float h, std::uint32_t argb, bool clockwise) {
    SignVertex quad[4] = {
        {x - h, y + h, z, argb, 0, 0},
        {x + h, y + h, z, argb, 1, 0},
        {x + h, y - h, z, argb, 1, 1},
        {x - h, y - h, z, argb, 0, 1},
    };
    if (!clockwise) std::swap(quad[1], quad[3]);
    gl_->DrawQuadFan(quad);
  }

  TextureId SolidTexture(int size, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    Image image;
    image.width = size;
    image.height = size;
    image.rgba.resize(static_cast<std::size_t>(size) * size * 4);
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
      image.rgba[i] = r;
      image.rgba[i + 1] = g;
      image.rgba[i + 2] = b;
      image.rgba[i + 3] = 255;
    }
    return gl_->CreateTexture(image);
  }

  SdlPlatform platform_;
  GlGraphics* gl_ = nullptr;
};

inline int Byte(float value) { return static_cast<int>(value * 255.0f + 0.5f); }

// Bytes at which two pictures of one size differ.
inline std::size_t DifferingBytes(const Image& a, const Image& b) {
  EXPECT_EQ(a.rgba.size(), b.rgba.size());
  std::size_t differing = 0;
  for (std::size_t i = 0; i < std::min(a.rgba.size(), b.rgba.size()); ++i) {
    differing += a.rgba[i] != b.rgba[i] ? 1 : 0;
  }
  return differing;
}

// Lit by its emissive colour alone (keep the light off the normals); alpha
// is the diffuse alpha.
inline Material Emissive(float r, float g, float b, float alpha) {
  Material material;
  material.diffuse = ColorValue{1, 1, 1, alpha};
  material.emissive = ColorValue{r, g, b, 1};
  return material;
}
