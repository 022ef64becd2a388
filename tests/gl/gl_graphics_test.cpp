#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/gl/gl_device_fixture.h"

namespace {

MeshData ScreenSquare(const Vec3& normal) {
  MeshData mesh;
  mesh.positions = {{-1, 1, 0.5f}, {1, 1, 0.5f}, {1, -1, 0.5f}, {-1, -1, 0.5f}};
  mesh.normals = {normal, normal, normal, normal};
  mesh.texCoords = {0, 0, 1, 0, 1, 1, 0, 1};
  mesh.indices = {0, 1, 2, 0, 2, 3};
  MeshSubset subset;
  subset.indexCount = 6;
  mesh.subsets = {subset};
  return mesh;
}

DirectionalLight GreyLightFromAbove(float grey) {
  DirectionalLight light;
  light.diffuse = ColorValue{grey, grey, grey, 0.0f};
  light.direction = Vec3{0, -1, 0};
  return light;
}

Material LitMaterial(const ColorValue& diffuse, const ColorValue& emissive) {
  Material material;
  material.diffuse = diffuse;
  material.emissive = emissive;
  return material;
}

struct LitCase {
  const char* name;
  Vec3 normal;
  Matrix world;
  float lambert;  // expected N.L after the world transform
  float alpha;
};

TEST_F(GlDevice, LitMeshGetsEmissivePlusGreyLightTimesDiffuse) {
  const LitCase cases[] = {
      {"up", {0, 1, 0}, MatrixIdentity(), 1.0f, 1.0f},
      {"sideways", {1, 0, 0}, MatrixIdentity(), 0.0f, 1.0f},
      {"down", {0, -1, 0}, MatrixIdentity(), 0.0f, 1.0f},
      {"sideways turned up", {1, 0, 0}, MatrixRotationZ(90.0f * kDegreesToRadians), 1.0f, 1.0f},
      // Normals follow the inverse transpose and are not renormalised.
      {"up, scaled twice", {0, 1, 0}, MatrixScaling(2, 2, 1), 0.5f, 1.0f},
      {"up, half transparent", {0, 1, 0}, MatrixIdentity(), 1.0f, 0.5f},
  };
  gl_->SetLight(GreyLightFromAbove(0.3f));
  Material material = LitMaterial(ColorValue{0.8f, 0.6f, 0.4f, 1.0f}, ColorValue{0.1f, 0.2f, 0.0f, 1.0f});
  for (const LitCase& c : cases) {
    SCOPED_TRACE(c.name);
    const MeshId mesh = gl_->CreateMesh(ScreenSquare(c.normal));
    ASSERT_NE(mesh, kNoMesh);
    material.diffuse.a = c.alpha;
    gl_->SetMaterial(material);
    gl_->SetTransform(TransformKind::World, c.world);
    gl_->Clear(true, true, 0xffffffffu, 1.0f);
    gl_->DrawMeshSubset(mesh, 0);
    const float lit[3] = {0.1f + 0.3f * 0.8f * c.lambert, 0.2f + 0.3f * 0.6f * c.lambert,
                          0.0f + 0.3f * 0.4f * c.lambert};
    const auto over_white = [&](float v) { return Byte(v * c.alpha + (1.0f - c.alpha)); };
    ExpectPixel(320, 240, Rgb{over_white(lit[0]), over_white(lit[1]), over_white(lit[2])});
    gl_->ReleaseMesh(mesh);
  }
}

TEST_F(GlDevice, UnlitMeshIsWhiteTimesTexture) {
  const MeshId mesh = gl_->CreateMesh(ScreenSquare(Vec3{0, 1, 0}));
  gl_->SetLighting(false);
  gl_->Clear(true, true, 0xff000000u, 1.0f);
  gl_->DrawMeshSubset(mesh, 0);
  ExpectPixel(320, 240, Rgb{255, 255, 255});
  gl_->SetTexture(SolidTexture(4, 10, 200, 90));
  gl_->DrawMeshSubset(mesh, 0);
  ExpectPixel(320, 240, Rgb{10, 200, 90});
}

// Textured and untextured draws go through programs of their own; each must
// see the lighting switch and the draw's own record as they are when it is
// drawn, however the draws before it left the other program.
TEST_F(GlDevice, DrawsSwitchingBetweenPicturesAndColourKeepTheirOwnLightingAndPlace) {
  const MeshId mesh = gl_->CreateMesh(ScreenSquare(Vec3{0, 1, 0}));
  ASSERT_NE(mesh, kNoMesh);
  gl_->SetLight(GreyLightFromAbove(0.5f));
  gl_->SetMaterial(LitMaterial(ColorValue{0.8f, 0.4f, 0.2f, 1.0f}, ColorValue{0.1f, 0.2f, 0.3f, 1.0f}));
  const TextureId green = SolidTexture(4, 60, 200, 120);
  const float lit[3] = {0.1f + 0.5f * 0.8f, 0.2f + 0.5f * 0.4f, 0.3f + 0.5f * 0.2f};
  struct Strip {
    const char* name;
    bool textured;
    bool lighting;
    Rgb expected;
  };
  const Strip strips[] = {
      {"colour, lit", false, true, Rgb{Byte(lit[0]), Byte(lit[1]), Byte(lit[2])}},
      {"picture, unlit", true, false, Rgb{60, 200, 120}},
      {"colour, unlit", false, false, Rgb{255, 255, 255}},
      {"picture, lit", true, true,
       Rgb{Byte(lit[0] * 60 / 255.0f), Byte(lit[1] * 200 / 255.0f), Byte(lit[2] * 120 / 255.0f)}},
  };
  gl_->Clear(true, true, 0xff000000u, 1.0f);
  for (int k = 0; k < 4; ++k) {
    gl_->SetTexture(strips[k].textured ? green : kNoTexture);
    gl_->SetLighting(strips[k].lighting);
    gl_->SetTransform(TransformKind::World,
                      MatrixMultiply(MatrixScaling(0.2f, 1, 1), MatrixTranslation(-0.75f + 0.5f * k, 0, 0)));
    gl_->DrawMeshSubset(mesh, 0);
  }
  // Quads name their records themselves: a quad after a mesh of the other
  // kind must not keep the mesh's first record.
  gl_->SetLighting(false);
  gl_->SetTransform(TransformKind::World, MatrixIdentity());
  gl_->SetTexture(green);
  DrawSquare(-0.5f, 0.8f, 0.5f, 0.1f, 0xffffffffu, true);
  gl_->SetTexture(kNoTexture);
  DrawSquare(0.5f, 0.8f, 0.5f, 0.1f, 0xff3060a0u, true);
  gl_->Present();
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(strips[k].name);
    ExpectPixel(80 + 160 * k, 240, strips[k].expected);
    ExpectPixel(160 + 160 * k, 240, Rgb{0, 0, 0});  // between the strips
  }
  ExpectPixel(160, 30, Rgb{60, 200, 120});
  ExpectPixel(480, 30, Rgb{0x30, 0x60, 0xa0});
  gl_->ReleaseMesh(mesh);
}

struct CullCase {
  Cull cull;
  bool clockwise;
  bool visible;
};

TEST_F(GlDevice, CullingGoesByCornerOrderOnScreen) {
  const CullCase cases[] = {
      {Cull::CounterClockwise, true, true},  {Cull::CounterClockwise, false, false},
      {Cull::Clockwise, true, false},        {Cull::Clockwise, false, true},
      {Cull::None, true, true},              {Cull::None, false, true},
  };
  gl_->SetLighting(false);
  LookAlongZ();
  for (const CullCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.cull) * 10 + (c.clockwise ? 1 : 0));
    gl_->SetCullMode(c.cull);
    gl_->Clear(true, true, 0xffffffffu, 1.0f);
    DrawSquare(0, 0, 0, 1, 0xffff0000u, c.clockwise);
    ExpectPixel(320, 240, c.visible ? Rgb{255, 0, 0} : Rgb{255, 255, 255});
  }
}

TEST_F(GlDevice, CameraKeepsRightOnTheRightAndUpOnTop) {
  gl_->SetLighting(false);
  LookAlongZ();
  gl_->Clear(true, true, 0xffffffffu, 1.0f);
  DrawSquare(2, 1.5f, 0, 0.5f, 0xff00ff00u, true);
  // (2, 1.5) at distance 5 under a 60 degree view: right of and above the middle.
  const float focal = 240.0f / std::tan(0.5235988f);
  const int x = static_cast<int>(320 + 2 * focal / 5);
  const int y = static_cast<int>(240 - 1.5f * focal / 5);
  ExpectPixel(x, y, Rgb{0, 255, 0});
  ExpectPixel(640 - x, y, Rgb{255, 255, 255});
  ExpectPixel(x, 480 - y, Rgb{255, 255, 255});
}

struct DepthCase {
  const char* name;
  bool zEnable;
  bool nearWritesDepth;
  bool clearBetween;  // a depth clear with depth writes off
  Rgb expected;
};

TEST_F(GlDevice, DepthTestKeepsTheNearerQuad) {
  const DepthCase cases[] = {
      {"depth on", true, true, false, Rgb{255, 0, 0}},
      {"depth off", false, true, false, Rgb{0, 255, 0}},
      {"near one writes no depth", true, false, false, Rgb{0, 255, 0}},
      {"clear ignores depth-write state", true, true, true, Rgb{0, 255, 0}},
  };
  gl_->SetLighting(false);
  LookAlongZ();
  for (const DepthCase& c : cases) {
    SCOPED_TRACE(c.name);
    gl_->Clear(true, true, 0xffffffffu, 1.0f);
    gl_->SetZEnable(c.zEnable);
    gl_->SetZWriteEnable(c.nearWritesDepth);
    DrawSquare(0, 0, 0, 1, 0xffff0000u, true);
    if (c.clearBetween) {
      gl_->SetZWriteEnable(false);
      gl_->Clear(false, true, 0, 1.0f);
    }
    gl_->SetZWriteEnable(true);
    DrawSquare(0, 0, 20, 4, 0xff00ff00u, true);  // farther, behind the red one
    ExpectPixel(320, 240, c.expected);
  }
}

TEST_F(GlDevice, QuadTextureCoordinatesCountFromTheTopLeft) {
  Image image;
  image.width = 2;
  image.height = 2;
  image.rgba = {255, 0, 0, 255, 0, 255, 0, 255,  // top: red, green
                0, 0, 255, 255, 255, 255, 0, 255};  // bottom: blue, yellow
  gl_->SetTexture(gl_->CreateTexture(image));
  gl_->SetLighting(false);
  gl_->Clear(true, true, 0xff000000u, 1.0f);
  // Clip-space square over the whole screen, uv (0, 0) at the top-left corner.
  DrawSquare(0, 0, 0.5f, 1, 0xffffffffu, true);
  // Texel centres; nearer the edges the wrapping sampler blends in the far side.
  ExpectPixel(160, 120, Rgb{255, 0, 0});
  ExpectPixel(480, 120, Rgb{0, 255, 0});
  ExpectPixel(160, 360, Rgb{0, 0, 255});
  ExpectPixel(480, 360, Rgb{255, 255, 0});
}

// Magnified pictures are filtered between their texels, with a mip chain or
// without one (the software renderer's shortcuts once drew the one-level
// kind nearest-texel, or white).
TEST_F(GlDevice, MagnifiedPicturesBlendBetweenTheirTexels) {
  for (const int mipLevels : {1, 0}) {
    SCOPED_TRACE(mipLevels == 1 ? "one level" : "a mip chain");
    Image image;
    image.width = 2;
    image.height = 1;
    image.mipLevels = mipLevels;
    image.rgba = {0, 0, 0, 255, 200, 100, 40, 255};
    gl_->SetTexture(gl_->CreateTexture(image));
    gl_->SetLighting(false);
    gl_->Clear(true, true, 0xff0000ffu, 1.0f);
    DrawSquare(0, 0, 0.5f, 1, 0xffffffffu, true);
    ExpectPixel(160, 240, Rgb{0, 0, 0});
    ExpectPixel(480, 240, Rgb{200, 100, 40});
    ExpectPixel(320, 240, Rgb{100, 50, 20});  // halfway between the texel centres
    ExpectPixel(240, 240, Rgb{50, 25, 10});
  }
}

// Textures of the same pixels share one GL texture; one texel apart, wherever
// it lies in the picture, they must not.
TEST_F(GlDevice, PicturesShareATextureOnlyWhenEveryTexelIsTheSame) {
  const struct {
    const char* name;
    int side;
    int changed;  // texel index
  } cases[] = {{"the first texel", 3, 0},
               {"the last texel of a whole block", 4, 7},
               {"a texel past the last whole block", 3, 8},
               {"the very last texel", 4, 15}};
  gl_->SetLighting(false);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Image plain;
    plain.width = c.side;
    plain.height = c.side;
    plain.mipLevels = 1;
    for (int i = 0; i < c.side * c.side; ++i) plain.rgba.insert(plain.rgba.end(), {40, 80, 120, 255});
    Image odd = plain;
    odd.rgba[static_cast<std::size_t>(c.changed) * 4] = 250;
    const TextureId first = gl_->CreateTexture(plain);
    const TextureId second = gl_->CreateTexture(odd);
    const TextureId again = gl_->CreateTexture(plain);
    const int x = (c.changed % c.side) * 640 / c.side + 320 / c.side;
    const int y = (c.changed / c.side) * 480 / c.side + 240 / c.side;
    for (const auto& [texture, red] : {std::pair{first, 40}, {second, 250}, {again, 40}}) {
      gl_->Clear(true, true, 0xff000000u, 1.0f);
      gl_->SetTexture(texture);
      DrawSquare(0, 0, 0.5f, 1, 0xffffffffu, true);
      ExpectPixel(x, y, Rgb{red, 80, 120});
    }
    for (const TextureId texture : {first, second, again}) gl_->ReleaseTexture(texture);
  }
}

TEST_F(GlDevice, SpriteLandsWhereItsTransformSaysWithTheTintBlended) {
  const TextureId texture = SolidTexture(8, 200, 100, 40);
  gl_->Clear(true, true, 0xff000000u, 1.0f);
  gl_->SpriteBegin();
  gl_->SpriteSetTransform(MatrixScaling(2, 2, 1) * MatrixTranslation(300, 200, 0));
  // A 4 x 4 texel source, centred: its centre texel lands on (300, 200).
  gl_->SpriteDraw(texture, TexelRect{0, 0, 4, 4}, Vec3{2, 2, 0}, 0x80ffffffu);
  gl_->SpriteEnd();
  const float a = 128.0f / 255.0f;
  const Rgb blended{Byte(200 / 255.0f * a), Byte(100 / 255.0f * a), Byte(40 / 255.0f * a)};
  ExpectPixel(296, 196, blended);  // the scaled square spans 296..303 by 196..203
  ExpectPixel(303, 203, blended);
  ExpectPixel(295, 200, Rgb{0, 0, 0});
  ExpectPixel(304, 200, Rgb{0, 0, 0});
  ExpectPixel(300, 195, Rgb{0, 0, 0});
  ExpectPixel(300, 204, Rgb{0, 0, 0});
}

TEST_F(GlDevice, SpriteShowsTheImageUprightAndDrawsInCallOrder) {
  Image image;
  image.width = 2;
  image.height = 2;
  image.rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 0, 255};
  const TextureId quarters = gl_->CreateTexture(image);
  const TextureId white = SolidTexture(2, 255, 255, 255);
  gl_->Clear(true, true, 0xff000000u, 1.0f);
  gl_->SpriteBegin();
  gl_->SpriteSetTransform(MatrixScaling(50, 50, 1) * MatrixTranslation(100, 100, 0));
  gl_->SpriteDraw(quarters, TexelRect{0, 0, 2, 2}, Vec3{}, 0xffffffffu);
  // Drawn later, on top; no texture draws nothing at all.
  gl_->SpriteSetTransform(MatrixScaling(10, 10, 1) * MatrixTranslation(190, 190, 0));
  gl_->SpriteDraw(white, TexelRect{0, 0, 2, 2}, Vec3{}, 0xffffffffu);
  gl_->SpriteDraw(kNoTexture, TexelRect{0, 0, 2, 2}, Vec3{}, 0xffffffffu);
  gl_->SpriteEnd();
  ExpectPixel(110, 110, Rgb{255, 0, 0}, 8);
  ExpectPixel(190, 110, Rgb{0, 255, 0}, 8);
  ExpectPixel(110, 190, Rgb{0, 0, 255}, 8);
  ExpectPixel(200, 200, Rgb{255, 255, 255});
}

// Columns 2 to 5 of every 8 are white: sampled at 1/8 scale the picture
// itself shows white between those texels, its mip chain a half grey.
Image StripedImage() {
  Image image;
  image.width = 64;
  image.height = 64;
  image.rgba.resize(64 * 64 * 4);
  for (std::size_t i = 0; i < 64 * 64; ++i) {
    const std::uint8_t v = (i % 8 >= 2 && i % 8 <= 5) ? 255 : 0;
    image.rgba[4 * i] = v;
    image.rgba[4 * i + 1] = v;
    image.rgba[4 * i + 2] = v;
    image.rgba[4 * i + 3] = 255;
  }
  return image;
}

TEST_F(GlDevice, LooseImagesHaveOneLevelAndMeshTexturesAMipChain) {
  const std::string file = ::testing::TempDir() + "/quindle_striped.png";
  const Image striped = StripedImage();
  ASSERT_NE(stbi_write_png(file.c_str(), 64, 64, 4, striped.rgba.data(), 64 * 4), 0);
  struct Case {
    const char* name;
    TextureId texture;
    int expected;
  };
  const Case cases[] = {
      {"image file at a fixed size", LoadTextureFile(*gl_, file.c_str(), 64, 64), 255},
      {"mesh texture", gl_->CreateTexture(striped), 128},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(c.texture, kNoTexture);
    gl_->Clear(true, true, 0xff0000ffu, 1.0f);
    gl_->SpriteBegin();
    gl_->SpriteSetTransform(MatrixScaling(0.125f, 0.125f, 1) * MatrixTranslation(100, 100, 0));
    gl_->SpriteDraw(c.texture, TexelRect{0, 0, 64, 64}, Vec3{}, 0xffffffffu);
    gl_->SpriteEnd();
    for (int x = 100; x < 108; x += 3) {
      ExpectPixel(x, 103, Rgb{c.expected, c.expected, c.expected}, 12);
    }
  }
  std::remove(file.c_str());
}

// Grey and white pictures are stored in fewer channels; drawn, they must
// still give their own colour and alpha, at full size and down the mip chain.
TEST_F(GlDevice, PicturesInFewerChannelsBlendLikeTheirColours) {
  struct Case {
    const char* name;
    std::uint8_t grey[3];
    std::uint8_t alpha;
    int mipLevels;
  };
  const Case cases[] = {
      {"white, alpha only", {255, 255, 255}, 128, 1},
      {"grey with alpha", {100, 100, 100}, 200, 1},
      {"grey with alpha, mip chain", {60, 60, 60}, 160, 0},
      {"colour", {40, 200, 90}, 96, 1},
  };
  const Rgb background{40, 80, 160};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Image image;
    image.width = 16;
    image.height = 16;
    image.mipLevels = c.mipLevels;
    for (int i = 0; i < 16 * 16; ++i) {
      image.rgba.insert(image.rgba.end(), {c.grey[0], c.grey[1], c.grey[2], c.alpha});
    }
    const TextureId texture = gl_->CreateTexture(image);
    ASSERT_NE(texture, kNoTexture);
    gl_->Clear(true, true, 0xff2850a0u, 1.0f);
    gl_->SpriteBegin();
    // Full size, then an eighth (a smaller level where there is a chain).
    gl_->SpriteSetTransform(MatrixScaling(4, 4, 1) * MatrixTranslation(100, 100, 0));
    gl_->SpriteDraw(texture, TexelRect{0, 0, 16, 16}, Vec3{}, 0xffffffffu);
    gl_->SpriteSetTransform(MatrixScaling(0.5f, 0.5f, 1) * MatrixTranslation(300, 300, 0));
    gl_->SpriteDraw(texture, TexelRect{0, 0, 16, 16}, Vec3{}, 0xffffffffu);
    gl_->SpriteEnd();
    const float a = static_cast<float>(c.alpha) / 255.0f;
    const auto mix = [a](int picture, int under) {
      return static_cast<int>(static_cast<float>(picture) * a +
                              static_cast<float>(under) * (1.0f - a) + 0.5f);
    };
    const Rgb expected{mix(c.grey[0], background.r), mix(c.grey[1], background.g),
                       mix(c.grey[2], background.b)};
    ExpectPixel(132, 132, expected);
    ExpectPixel(303, 303, expected);
  }
}

TEST_F(GlDevice, SpriteEndPutsBackTheStateBeginFound) {
  gl_->SetZEnable(true);
  gl_->SetZWriteEnable(true);
  gl_->SetCullMode(Cull::CounterClockwise);
  gl_->SetLighting(true);
  gl_->SetDestBlend(Blend::One);
  const RenderStates before = gl_->CurrentRenderStates();
  gl_->SpriteBegin();
  gl_->SpriteDraw(SolidTexture(2, 1, 2, 3), TexelRect{0, 0, 2, 2}, Vec3{}, 0xffffffffu);
  gl_->SpriteEnd();
  const RenderStates after = gl_->CurrentRenderStates();
  EXPECT_EQ(after.zEnable, before.zEnable);
  EXPECT_EQ(after.zWriteEnable, before.zWriteEnable);
  EXPECT_EQ(after.cullMode, before.cullMode);
  EXPECT_EQ(after.lighting, before.lighting);
  EXPECT_EQ(after.destBlend, before.destBlend);
  // And the device draws by it: additive blending over grey.
  gl_->SetLighting(false);
  gl_->Clear(true, true, 0xff404040u, 1.0f);
  LookAlongZ();
  DrawSquare(0, 0, 0, 1, 0x80404040u, true);
  ExpectPixel(320, 240, Rgb{0x40 + 0x20, 0x40 + 0x20, 0x40 + 0x20});
}

TEST_F(GlDevice, SceneTargetLaidOverTheBackBufferBlendsAtOneFifth) {
  const Rgb old{40, 80, 160};
  gl_->Clear(true, true, 0xff2850a0u, 1.0f);

  gl_->SetRenderTarget(RenderTarget::Scene);
  Viewport viewport;  // 640 x 480 at the top-left
  gl_->SetViewport(viewport);
  gl_->Clear(true, true, 0xff0000ffu, 1.0f);
  gl_->SpriteBegin();
  gl_->SpriteSetTransform(MatrixTranslation(0, 0, 0));
  gl_->SpriteDraw(SolidTexture(20, 255, 0, 0), TexelRect{0, 0, 20, 20}, Vec3{}, 0xffffffffu);
  gl_->SpriteEnd();
  gl_->SetRenderTarget(RenderTarget::BackBuffer);

  gl_->SpriteBegin();
  gl_->SpriteSetTransform(MatrixTranslation(320, 240, 0));
  gl_->SpriteDraw(gl_->SceneTexture(), TexelRect{0, 0, 640, 480}, Vec3{320, 240, 0},
                  0x32ffffffu);
  gl_->SpriteEnd();
  const float a = 0x32 / 255.0f;
  const auto mix = [&](int scene, int back) {
    return Byte((scene * a + back * (1.0f - a)) / 255.0f);
  };
  // The scene's red corner stays top-left; blue fills the rest, to the last row.
  ExpectPixel(5, 5, Rgb{mix(255, old.r), mix(0, old.g), mix(0, old.b)});
  ExpectPixel(320, 240, Rgb{mix(0, old.r), mix(0, old.g), mix(255, old.b)});
  ExpectPixel(639, 479, Rgb{mix(0, old.r), mix(0, old.g), mix(255, old.b)});
  ExpectPixel(5, 474, Rgb{mix(0, old.r), mix(0, old.g), mix(255, old.b)});
}

// A frame that clears everything may go straight to the window; the next one,
// which clears only depth, must still find the picture that was shown.
TEST_F(GlDevice, AFrameWithoutAColourClearBuildsOnThePictureShown) {
  const Rgb old{40, 80, 160};
  const TextureId red = SolidTexture(20, 255, 0, 0);
  const TextureId white = SolidTexture(20, 255, 255, 255);
  for (int frame = 0; frame < 2; ++frame) {
    gl_->Clear(true, true, 0xff2850a0u, 1.0f);
    gl_->SpriteBegin();
    gl_->SpriteSetTransform(MatrixTranslation(100, 100, 0));
    gl_->SpriteDraw(red, TexelRect{0, 0, 20, 20}, Vec3{}, 0xffffffffu);
    gl_->SpriteEnd();
    gl_->Present();
  }
  gl_->Clear(false, true, 0xff000000u, 1.0f);
  gl_->SpriteBegin();
  gl_->SpriteSetTransform(MatrixTranslation(300, 300, 0));
  gl_->SpriteDraw(white, TexelRect{0, 0, 20, 20}, Vec3{}, 0x32ffffffu);
  gl_->SpriteEnd();
  const float a = 0x32 / 255.0f;
  const auto mix = [&](int back) { return Byte((255 * a + back * (1.0f - a)) / 255.0f); };
  ExpectPixel(105, 105, Rgb{255, 0, 0});
  ExpectPixel(50, 400, old);
  ExpectPixel(310, 310, Rgb{mix(old.r), mix(old.g), mix(old.b)});
  gl_->Present();
  // Cleared in full again: nothing of the trail is left.
  gl_->Clear(true, true, 0xff000000u, 1.0f);
  ExpectPixel(105, 105, Rgb{0, 0, 0});
  ExpectPixel(310, 310, Rgb{0, 0, 0});
}

// The software renderer has no vertical blank: the platform holds each frame
// until a set point after its scene began, in place of waiting for the
// screen's refresh, so the vsync setting decides it.
TEST_F(GlDevice, OnTheSoftwareRendererTheVsyncSettingGivesFramesAShowingTime) {
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  if (renderer == nullptr || std::strstr(renderer, "llvmpipe") == nullptr) {
    GTEST_SKIP() << "not the software renderer";
  }
  for (const bool vsync : {true, false}) {
    SCOPED_TRACE(vsync ? "vsync on" : "vsync off");
    DisplaySettings display;
    display.vsync = vsync;
    ASSERT_TRUE(platform_.OpenQuietly(display));
    gl_ = platform_.Graphics();
    // No vertical blank to wait for: the loop keeps the display's pace,
    // whole refreshes long, and each frame is shown 1 ms before the next.
    const DisplayPacing pacing = platform_.Pacing();
    EXPECT_FALSE(pacing.presentWaitsForRefresh);
    EXPECT_GE(pacing.frameUs, 12000u);
    const auto frame = std::chrono::microseconds(pacing.frameUs);
    EXPECT_EQ(gl_->ShowingTime(), vsync ? frame - std::chrono::milliseconds(1) : std::chrono::microseconds(0));
  }
}

// One frame cleared to a colour, begun at `began` and presented at
// `presented` on the fake clock.
void ShowCleared(GlGraphics& gl, FakePacingClock& clock, std::uint32_t argb, int began,
                 int presented) {
  clock.now = FakePacingClock::At(began);
  gl.BeginScene();
  gl.Clear(true, true, argb, 1.0f);
  gl.EndScene();
  clock.now = FakePacingClock::At(presented);
  gl.Present();
}

// The device holds a frame that follows one just shown until its showing
// time after its scene began, by the clock it was given, and the window
// shows that frame in full; the first frame, a late one and the first after
// a pause are not held back further.
TEST_F(GlDevice, AFrameIsHeldByItsClockUntilItsShowingTimeAndDrawnInFull) {
  FakePacingClock& clock = fakeClock_;
  gl_->SetPacingClock(clock);
  gl_->SetShowingTime(std::chrono::milliseconds(15));
  ShowCleared(*gl_, clock, 0xff000000u, 0, 6);
  EXPECT_TRUE(clock.sleptUntil.empty()) << "the first frame";
  ShowCleared(*gl_, clock, 0xff2850a0u, 16, 22);
  ASSERT_EQ(clock.sleptUntil.size(), 1u);
  EXPECT_EQ(clock.sleptUntil[0], FakePacingClock::At(31));
  const Rgb shown = WindowPixel(320, 240);
  EXPECT_EQ(shown.r, 0x28);
  EXPECT_EQ(shown.g, 0x50);
  EXPECT_EQ(shown.b, 0xa0);
  ShowCleared(*gl_, clock, 0xff000000u, 32, 60);
  ASSERT_EQ(clock.sleptUntil.size(), 2u);
  EXPECT_EQ(clock.sleptUntil[1], FakePacingClock::At(47)) << "a late frame: passed already";
  ShowCleared(*gl_, clock, 0xff000000u, 200, 206);
  EXPECT_EQ(clock.sleptUntil.size(), 2u) << "the first frame after a pause";
}

// The window stands in for our back buffer only at the picture's size. A
// resize moves the frames into ours, made just then, and back; each frame
// finds the picture the one before left, and the window shows it.
TEST_F(GlDevice, ResizesMoveFramesBetweenTheWindowAndOurBackBuffer) {
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  ASSERT_NE(window, nullptr);
  const TextureId red = SolidTexture(20, 255, 0, 0);
  struct Step {
    int width;
    int height;
    std::uint32_t clear;  // 0: depth only, building on the last picture
    Rgb background;       // expected away from the sprites
    int sprite;           // a red 20 x 20 sprite's top-left corner, at (sprite, sprite)
  };
  const Step steps[] = {
      {640, 480, 0xff2850a0u, Rgb{40, 80, 160}, 100},  // in the window
      {800, 600, 0xff30a040u, Rgb{48, 160, 64}, 200},  // in ours, stretched
      {640, 480, 0, Rgb{48, 160, 64}, 300},            // in the window again
  };
  int lastSprite = -1;
  for (const Step& step : steps) {
    SCOPED_TRACE(::testing::Message() << step.width << " x " << step.height);
    SDL_SetWindowSize(window, step.width, step.height);
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(window, &width, &height);
    ASSERT_EQ(width, step.width);
    ASSERT_EQ(height, step.height);
    gl_->Clear(step.clear != 0, true, step.clear, 1.0f);
    gl_->SpriteBegin();
    gl_->SpriteSetTransform(MatrixTranslation(static_cast<float>(step.sprite),
                                              static_cast<float>(step.sprite), 0));
    gl_->SpriteDraw(red, TexelRect{0, 0, 20, 20}, Vec3{}, 0xffffffffu);
    gl_->SpriteEnd();
    ExpectPixel(step.sprite + 10, step.sprite + 10, Rgb{255, 0, 0});
    ExpectPixel(50, 400, step.background);
    if (lastSprite >= 0) {
      ExpectPixel(lastSprite + 10, lastSprite + 10,
                  step.clear == 0 ? Rgb{255, 0, 0} : step.background);
    }
    gl_->Present();
    if (step.width != 640) {
      // Stretched from ours into the window. The first swap at a new size
      // loses the window's back buffer, so it is read after a second one.
      gl_->Present();
      const auto inWindow = [&](int at) { return at * step.width / 640; };
      const Rgb sprite = WindowPixel(inWindow(step.sprite + 10), inWindow(step.sprite + 10));
      const Rgb away = WindowPixel(inWindow(50), inWindow(400));
      EXPECT_EQ(sprite.r, 255) << "window at the sprite: " << sprite;
      EXPECT_EQ(sprite.g, 0) << "window at the sprite: " << sprite;
      EXPECT_NEAR(away.g, step.background.g, 2) << "window away from the sprites: " << away;
    }
    lastSprite = step.sprite;
  }
}

// Made at its first use in the middle of a frame, while depth writes are
// off, the scene target still starts black and at the far plane.
TEST_F(GlDevice, TheSceneTargetStartsBlackAndFarWhenFirstDrawn) {
  gl_->SetLighting(false);
  LookAlongZ();
  gl_->Clear(true, true, 0xff2850a0u, 1.0f);
  gl_->SetZWriteEnable(false);
  DrawSquare(-2, 2, 0, 0.1f, 0xff808080u, true);
  gl_->EndScene();  // sent: GL's depth writes are off now
  gl_->SetZWriteEnable(true);

  gl_->SetRenderTarget(RenderTarget::Scene);
  gl_->SetViewport(Viewport{});  // 640 x 480 at the top-left
  DrawSquare(0, 0, 0, 1, 0xffff0000u, true);  // passes only against a far depth
  gl_->SetRenderTarget(RenderTarget::BackBuffer);
  gl_->SpriteBegin();
  gl_->SpriteSetTransform(MatrixTranslation(320, 240, 0));
  gl_->SpriteDraw(gl_->SceneTexture(), TexelRect{0, 0, 640, 480}, Vec3{320, 240, 0},
                  0xffffffffu);
  gl_->SpriteEnd();
  ExpectPixel(320, 240, Rgb{255, 0, 0});
  ExpectPixel(20, 460, Rgb{0, 0, 0});  // opaque black, not the blue under it
}

// Laid over the picture before anything was drawn in it, the scene target
// is opaque black, as a cleared one is.
TEST_F(GlDevice, TheSceneTargetLaidOverBeforeItWasDrawnIsBlack) {
  gl_->Clear(true, true, 0xff2850a0u, 1.0f);
  gl_->SpriteBegin();
  gl_->SpriteSetTransform(MatrixTranslation(320, 240, 0));
  gl_->SpriteDraw(gl_->SceneTexture(), TexelRect{0, 0, 640, 480}, Vec3{320, 240, 0},
                  0x80ffffffu);
  gl_->SpriteEnd();
  const float a = 0x80 / 255.0f;
  ExpectPixel(320, 240, Rgb{Byte(40 * (1 - a) / 255.0f), Byte(80 * (1 - a) / 255.0f),
                            Byte(160 * (1 - a) / 255.0f)});
}

TEST_F(GlDevice, RenderTargetSwitchResetsTheViewport) {
  gl_->SetLighting(false);
  Viewport corner;
  corner.width = 100;
  corner.height = 100;
  gl_->SetViewport(corner);
  gl_->SetRenderTarget(RenderTarget::BackBuffer);
  gl_->Clear(true, true, 0xff00ff00u, 1.0f);
  ExpectPixel(600, 400, Rgb{0, 255, 0});
  // A viewport clear fills only the viewport, counted from the top-left.
  gl_->SetViewport(corner);
  gl_->Clear(true, false, 0xffff0000u, 1.0f);
  ExpectPixel(50, 50, Rgb{255, 0, 0});
  ExpectPixel(50, 150, Rgb{0, 255, 0});
}

// Two squares side by side, one per subset; with sharedCorner the right one
// reuses a corner of the left, so its subsets cannot be told apart per vertex.
MeshData TwoSubsetStrip(bool sharedCorner) {
  MeshData mesh;
  const float h = 0.1f;
  mesh.positions = {{-h, h, 0.5f}, {0, h, 0.5f}, {0, -h, 0.5f}, {-h, -h, 0.5f},
                    {0, h, 0.5f},  {h, h, 0.5f}, {h, -h, 0.5f}, {0, -h, 0.5f}};
  mesh.normals.assign(8, Vec3{1, 0, 0});  // sideways to the light: emissive only
  mesh.texCoords.assign(16, 0.0f);
  mesh.indices = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
  if (sharedCorner) mesh.indices[6] = 1;
  MeshSubset left;
  left.indexCount = 6;
  MeshSubset right;
  right.firstIndex = 6;
  right.indexCount = 6;
  mesh.subsets = {left, right};
  return mesh;
}

// Three copies of a two-subset mesh, each subset with its own material, are
// one GL draw when the subsets own their vertices, and look the same either way.
TEST_F(GlDevice, RepeatsOfAMeshKeepTheirOwnTransformsAndMaterials) {
  struct Case {
    const char* name;
    bool sharedCorner;
    int expectedDraws;
  };
  const Case cases[] = {{"subsets own their vertices", false, 1},
                        {"a shared corner", true, 6}};
  const Rgb colors[3][2] = {{{255, 0, 0}, {0, 255, 0}},
                            {{0, 0, 255}, {255, 255, 0}},
                            {{0, 255, 255}, {255, 0, 255}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const MeshId mesh = gl_->CreateMesh(TwoSubsetStrip(c.sharedCorner));
    ASSERT_NE(mesh, kNoMesh);
    gl_->SetLighting(true);
    gl_->Clear(true, true, 0xff000000u, 1.0f);
    for (int k = 0; k < 3; ++k) {
      gl_->SetTransform(TransformKind::World, MatrixTranslation(-0.6f + 0.6f * k, 0, 0));
      for (int s = 0; s < 2; ++s) {
        const Rgb& rgb = colors[k][s];
        gl_->SetMaterial(Emissive(rgb.r / 255.0f, rgb.g / 255.0f, rgb.b / 255.0f, 1));
        gl_->DrawMeshSubset(mesh, s);
      }
    }
    gl_->Present();
    EXPECT_EQ(gl_->DrawCallsLastFrame(), c.expectedDraws);
    for (int k = 0; k < 3; ++k) {
      const float centre = -0.6f + 0.6f * k;
      for (int s = 0; s < 2; ++s) {
        const float x = centre + (s == 0 ? -0.05f : 0.05f);
        ExpectPixel(static_cast<int>((x + 1.0f) * 320.0f), 240, colors[k][s]);
      }
    }
    gl_->ReleaseMesh(mesh);
  }
}

// Merged draws keep the order they were made in: the later copy blends over the earlier.
TEST_F(GlDevice, OverlappingRepeatsBlendInCallOrder) {
  const MeshId mesh = gl_->CreateMesh(TwoSubsetStrip(false));
  ASSERT_NE(mesh, kNoMesh);
  gl_->SetLighting(true);
  gl_->SetZEnable(false);
  gl_->Clear(true, true, 0xff000000u, 1.0f);
  const Material halves[2] = {Emissive(1, 0, 0, 0.5f), Emissive(0, 0, 1, 0.5f)};
  for (const Material& material : halves) {
    gl_->SetMaterial(material);
    gl_->DrawMeshSubset(mesh, 0);
  }
  // Red at half over black, then blue at half over that.
  ExpectPixel(static_cast<int>(0.95f * 320.0f), 240, Rgb{64, 0, 128});
  gl_->ReleaseMesh(mesh);
}

// A copy wholly outside the view costs no draw, whichever side it is on, and
// the copies around it still go as one; one across the edge is drawn.
TEST_F(GlDevice, CopiesOffScreenAreLeftOutAndTheRestStillMerge) {
  struct Case {
    const char* name;
    Vec3 middleCopy;
    int expectedDraws;
    int litColumn;  // where the middle copy shows, -1: nowhere
  };
  const Case cases[] = {
      {"on screen", {0, 0, 0}, 1, 320},
      {"right", {5, 0, 0}, 1, -1},
      {"left", {-5, 0, 0}, 1, -1},
      {"above", {0, 5, 0}, 1, -1},
      {"below", {0, -5, 0}, 1, -1},
      {"in front of the near plane", {0, 0, -1}, 1, -1},
      {"past the far plane", {0, 0, 1}, 1, -1},
      {"across the right edge", {0.95f, 0, 0}, 1, 632},
  };
  const MeshId mesh = gl_->CreateMesh(TwoSubsetStrip(false));
  ASSERT_NE(mesh, kNoMesh);
  gl_->SetLighting(true);
  const Vec3 copies[2] = {{-0.6f, 0, 0}, {0.6f, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gl_->Clear(true, true, 0xff000000u, 1.0f);
    gl_->SetMaterial(Emissive(1, 0, 0, 1));
    for (const Vec3& at : {copies[0], c.middleCopy, copies[1]}) {
      gl_->SetTransform(TransformKind::World, MatrixTranslation(at));
      gl_->DrawMeshSubset(mesh, 0);
      gl_->DrawMeshSubset(mesh, 1);
    }
    gl_->Present();
    EXPECT_EQ(gl_->DrawCallsLastFrame(), c.expectedDraws);
    ExpectPixel(static_cast<int>(0.4f * 320.0f), 240, Rgb{255, 0, 0});
    ExpectPixel(static_cast<int>(1.6f * 320.0f), 240, Rgb{255, 0, 0});
    if (c.litColumn >= 0) ExpectPixel(c.litColumn, 240, Rgb{255, 0, 0});
  }
  // Nothing on screen: nothing sent.
  gl_->SetTransform(TransformKind::World, MatrixTranslation(0, 5, 0));
  gl_->DrawMeshSubset(mesh, 0);
  gl_->Present();
  EXPECT_EQ(gl_->DrawCallsLastFrame(), 0);
  gl_->ReleaseMesh(mesh);
}

// One subset of many small squares, in groups that lie alternately on and
// off screen: every square on screen is drawn, in one GL draw.
TEST_F(GlDevice, LargeSubsetPartlyOffScreenDrawsAllThatShows) {
  constexpr int kSquares = 1200;
  constexpr int kGroup = 37;
  MeshData mesh;
  const float h = 0.004f;
  for (int i = 0; i < kSquares; ++i) {
    const bool shows = (i / kGroup) % 2 == 0;
    const float x = -0.95f + 1.9f * static_cast<float>(i) / kSquares;
    const float y = shows ? 0.0f : 3.0f;
    const auto v = static_cast<std::uint32_t>(mesh.positions.size());
    mesh.positions.insert(mesh.positions.end(), {{x - h, y + h, 0.5f}, {x + h, y + h, 0.5f},
                                                 {x + h, y - h, 0.5f}, {x - h, y - h, 0.5f}});
    mesh.indices.insert(mesh.indices.end(), {v, v + 1, v + 2, v, v + 2, v + 3});
  }
  mesh.normals.assign(mesh.positions.size(), Vec3{1, 0, 0});
  mesh.texCoords.assign(2 * mesh.positions.size(), 0.0f);
  MeshSubset all;
  all.indexCount = static_cast<std::uint32_t>(mesh.indices.size());
  mesh.subsets = {all};
  const MeshId id = gl_->CreateMesh(mesh);
  ASSERT_NE(id, kNoMesh);
  gl_->SetLighting(true);
  gl_->SetMaterial(Emissive(0, 1, 0, 1));
  gl_->Clear(true, true, 0xff000000u, 1.0f);
  gl_->DrawMeshSubset(id, 0);
  gl_->Present();
  EXPECT_EQ(gl_->DrawCallsLastFrame(), 1);
  Image picture;
  ASSERT_TRUE(gl_->ReadBackBuffer(picture));
  for (int i = 0; i < kSquares; i += 7) {
    if ((i / kGroup) % 2 != 0) continue;
    const float x = -0.95f + 1.9f * static_cast<float>(i) / kSquares;
    const int column = static_cast<int>((x + 1.0f) * 320.0f);
    const std::size_t at = (240u * static_cast<std::size_t>(picture.width) + column) * 4;
    EXPECT_EQ(picture.rgba[at + 1], 255) << "square " << i;
  }
  gl_->ReleaseMesh(id);
}

TEST_F(GlDevice, BrokenInputsMakeNothingAndDrawNothing) {
  Image wrongSize;
  wrongSize.width = 4;
  wrongSize.height = 4;
  wrongSize.rgba.resize(12);
  EXPECT_EQ(gl_->CreateTexture(wrongSize), kNoTexture);
  EXPECT_EQ(gl_->CreateMesh(MeshData{}), kNoMesh);

  MeshData outOfRange = ScreenSquare(Vec3{0, 1, 0});
  outOfRange.indices[4] = 1000;
  outOfRange.subsets[0].indexCount = 60;  // past the end of the indices
  const MeshId mesh = gl_->CreateMesh(outOfRange);
  ASSERT_NE(mesh, kNoMesh);
  gl_->SetLighting(false);
  gl_->Clear(true, true, 0xff000000u, 1.0f);
  gl_->DrawMeshSubset(mesh, 0);
  gl_->DrawMeshSubset(mesh, 1);
  gl_->DrawMeshSubset(mesh + 5, 0);
  gl_->ReleaseTexture(gl_->SceneTexture());  // the scene target is not a loaded texture
  ExpectPixel(630, 10, Rgb{255, 255, 255});  // the intact first triangle
  ExpectPixel(10, 470, Rgb{0, 0, 0});        // the broken one, collapsed
  gl_->Present();
}

}  // namespace
