#pragma once
#include <cstdint>

#include "platform/math.h"

// Handles into the graphics device; 0 is "none".
using TextureId = std::uint32_t;
using MeshId = std::uint32_t;
constexpr TextureId kNoTexture = 0;
constexpr MeshId kNoMesh = 0;

struct ColorValue {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 0.0f;
};

struct Material {
  ColorValue diffuse;
  ColorValue ambient;
  ColorValue specular;
  ColorValue emissive;
  float power = 0.0f;
};

struct DirectionalLight {
  ColorValue diffuse;
  Vec3 direction;
};

enum class Blend : std::int32_t { One, SrcAlpha, InvSrcAlpha };

// Cull::CounterClockwise removes faces whose corners run counter-clockwise on
// screen, keeping the clockwise ones (the front faces of a left-handed world).
enum class Cull : std::int32_t { None, Clockwise, CounterClockwise };

enum class TransformKind : std::int32_t { World, View, Projection };

enum class RenderTarget : std::int32_t { BackBuffer, Scene };

// The render state that persists until set again.
struct RenderStates {
  bool zEnable = true;
  bool zWriteEnable = true;
  bool alphaBlendEnable = true;
  Blend srcBlend = Blend::SrcAlpha;
  Blend destBlend = Blend::InvSrcAlpha;
  Cull cullMode = Cull::None;
  bool lighting = true;
};

// Vertex of the quads drawn from memory: position, ARGB colour, one texture coordinate.
struct SignVertex {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  std::uint32_t color = 0xffffffffu;
  float u = 0.0f;
  float v = 0.0f;
};
static_assert(sizeof(SignVertex) == 24, "quad vertices are 24 bytes");

// Source rectangle in texels; right and bottom exclusive.
struct TexelRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

struct Viewport {
  int x = 0;
  int y = 0;
  int width = 640;
  int height = 480;
  float minZ = 0.0f;
  float maxZ = 1.0f;
};

constexpr int kBackBufferWidth = 640;
constexpr int kBackBufferHeight = 480;
constexpr int kSceneTargetWidth = 1024;
constexpr int kSceneTargetHeight = 512;

// A frame's back buffer in pixels; the game's own picture is 640 x 480.
struct FrameSize {
  int width = kBackBufferWidth;
  int height = kBackBufferHeight;
  float Aspect() const { return static_cast<float>(width) / static_cast<float>(height); }
};
