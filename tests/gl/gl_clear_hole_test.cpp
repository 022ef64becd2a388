// A large blended quad whose picture has a clear middle is drawn round that
// hole. The picture must be the whole quad's to the bit, and the hole must be
// left out only where no pixel in it could change.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/gl/gl_device_fixture.h"

namespace {

// 256 x 192, ink everywhere (its colour and alpha varying texel by texel)
// but for a clear middle, texels 64..191 x 48..143, with full ink right
// beside it on every side.
Image PictureWithAClearMiddle(int mipLevels) {
  Image image;
  image.width = 256;
  image.height = 192;
  image.mipLevels = mipLevels;
  image.rgba.resize(256 * 192 * 4);
  for (int y = 0; y < 192; ++y) {
    for (int x = 0; x < 256; ++x) {
      std::uint8_t* texel = &image.rgba[(static_cast<std::size_t>(y) * 256 + x) * 4];
      const bool clear = x >= 64 && x <= 191 && y >= 48 && y <= 143;
      const bool beside = x >= 63 && x <= 192 && y >= 47 && y <= 144;
      const int alpha = clear ? 0 : beside ? 255 : 40 + (x * 7 + y * 13) % 216;
      texel[0] = static_cast<std::uint8_t>(x * 3);
      texel[1] = static_cast<std::uint8_t>(y * 5);
      texel[2] = static_cast<std::uint8_t>((x ^ y) * 9);
      texel[3] = static_cast<std::uint8_t>(alpha);
    }
  }
  return image;
}

// Every texel a different opaque colour, under everything.
Image Backdrop() {
  Image image;
  image.width = 64;
  image.height = 64;
  image.mipLevels = 1;
  image.rgba.resize(64 * 64 * 4);
  for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
    image.rgba[i] = static_cast<std::uint8_t>(i * 7);
    image.rgba[i + 1] = static_cast<std::uint8_t>(i * 13 + 50);
    image.rgba[i + 2] = static_cast<std::uint8_t>(i / 3);
    image.rgba[i + 3] = 255;
  }
  return image;
}

struct Case {
  const char* name;
  bool zWrite;
  Blend destBlend;
  bool blending;
  float turn;     // radians the quad is turned by
  int mipLevels;  // of the picture
  int leftOut;    // holes expected to be left out
};

class ClearHoles : public GlDevice {
 protected:
  // halfWidth: of the quad, in clip units.
  Image Draw(const Case& c, float halfWidth, bool leaveOut) {
    gl_->SetLeaveOutClearHoles(leaveOut);
    const TextureId backdrop = gl_->CreateTexture(Backdrop());
    const TextureId picture = gl_->CreateTexture(PictureWithAClearMiddle(c.mipLevels));
    gl_->Clear(true, true, 0xff000000u, 1.0f);
    gl_->SetLighting(false);
    gl_->SetTexture(backdrop);
    DrawSquare(0, 0, 0.9f, 1.0f, 0xffffffffu, true);
    gl_->SetAlphaBlendEnable(c.blending);
    gl_->SetSrcBlend(Blend::SrcAlpha);
    gl_->SetDestBlend(c.destBlend);
    gl_->SetZWriteEnable(c.zWrite);
    gl_->SetTexture(picture);
    // Magnified about twice, its corners between pixel centres.
    const float cx = -0.0406f;
    const float cy = 0.05f;
    const float hx = halfWidth;
    const float hy = 0.65f;
    const float corner[4][2] = {{-hx, hy}, {hx, hy}, {hx, -hy}, {-hx, -hy}};
    const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    SignVertex quad[4];
    for (int i = 0; i < 4; ++i) {
      const float x = corner[i][0] * std::cos(c.turn) - corner[i][1] * std::sin(c.turn);
      const float y = corner[i][0] * std::sin(c.turn) + corner[i][1] * std::cos(c.turn);
      quad[i] = SignVertex{cx + x, cy + y, 0.5f, 0xffe0f0ffu, uv[i][0], uv[i][1]};
    }
    gl_->DrawQuadFan(quad);
    // A draw after it in the same state: the quads after a hole still go.
    DrawSquare(0.6f, -0.6f, 0.4f, 0.2f, 0xffffffffu, true);
    gl_->SetZWriteEnable(true);
    gl_->SetDestBlend(Blend::InvSrcAlpha);
    gl_->SetAlphaBlendEnable(true);
    // Depth written under the hole shows here: a far quad over the middle.
    gl_->SetTexture(kNoTexture);
    DrawSquare(0, 0, 0.7f, 0.3f, 0xff40ff40u, true);
    gl_->Present();
    Image out;
    EXPECT_TRUE(gl_->ReadBackBuffer(out));
    gl_->ReleaseTexture(picture);
    gl_->ReleaseTexture(backdrop);
    return out;
  }
};

TEST_F(ClearHoles, GiveTheWholeQuadsPictureAndOnlyWhereTheyCan) {
  const Case cases[] = {
      {"blended over, no depth written", false, Blend::InvSrcAlpha, true, 0.0f, 1, 1},
      {"added by its alpha", false, Blend::One, true, 0.0f, 1, 1},
      {"writing depth", true, Blend::InvSrcAlpha, true, 0.0f, 1, 0},
      {"not blended", false, Blend::InvSrcAlpha, false, 0.0f, 1, 0},
      {"turned", false, Blend::InvSrcAlpha, true, 0.1f, 1, 0},
      {"with a mip chain", false, Blend::InvSrcAlpha, true, 0.0f, 0, 0},
  };
  // The hole is found in blocks of 16 pixels from the quad's left edge; as
  // the quad widens, the block edges near texel 64 slide over it in steps of
  // about 0.06 texels, so some block starts within a filter's reach of the
  // ink beside the hole.
  std::vector<float> halfWidths;
  for (int step = 0; step <= 32; ++step) halfWidths.push_back(0.790f + 0.0005f * static_cast<float>(step));
  for (const Case& c : cases) {
    for (const float halfWidth : c.leftOut > 0 ? halfWidths : std::vector<float>{0.7717f}) {
      SCOPED_TRACE(std::string(c.name) + ", half as wide as " + std::to_string(halfWidth));
      const Image whole = Draw(c, halfWidth, false);
      EXPECT_EQ(gl_->HolesLeftOutLastFrame(), 0);
      const Image aroundTheHole = Draw(c, halfWidth, true);
      EXPECT_EQ(gl_->HolesLeftOutLastFrame(), c.leftOut);
      EXPECT_EQ(DifferingBytes(whole, aroundTheHole), 0u);
    }
  }
}

}  // namespace
