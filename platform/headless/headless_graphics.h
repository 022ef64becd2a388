/*
 * Declares the record of one call and the device that fills it. The device has public results that
 * a test reads directly (the trace, counters, light and viewport) and private current state, which
 * is copied into a DrawCall when the call is made. Light and viewport are kept only as latest
 * values and are not part of a record, so a check on them has to come before the next change.
 */
#pragma once
#include <cstdint>
#include <vector>

#include "platform/graphics_device.h"

// One recorded call of the headless device.
struct DrawCall {
  // The kind decides which later fields mean something: mesh and subset for MeshSubset, quad for
  // Quad, and the groups marked below for Sprite and Clear. The others hold defaults, apart from
  // the device state copied for every kind.
  enum class Kind : std::int32_t { Clear, MeshSubset, Quad, Sprite };
  Kind kind = Kind::Clear;
  RenderTarget target = RenderTarget::BackBuffer;
  RenderStates states;  // in force at the call
  Matrix world;
  Matrix view;
  Matrix projection;
  // For a Sprite this is the texture passed to SpriteDraw, otherwise the one last given to
  // SetTexture.
  TextureId texture = kNoTexture;
  Material material;
  MeshId mesh = kNoMesh;
  int subset = 0;
  SignVertex quad[4];
  // Sprite
  Matrix spriteTransform;
  TexelRect source;
  Vec3 center;
  std::uint32_t color = 0;
  // Clear
  bool clearTarget = false;
  bool clearDepth = false;
  std::uint32_t clearColor = 0;
};

// A device that opens no window and records every draw, for tests.
class HeadlessGraphics final : public GraphicsDevice {
 public:
  HeadlessGraphics();

  std::vector<DrawCall> calls;  // every call since the last ClearCalls
  int presentCount = 0;
  int beginSceneCount = 0;
  bool inSprite = false;
  FrameSize frameSize;  // what NextFrameSize answers, as a window of that size would

  FrameSize NextFrameSize() const override { return frameSize; }

  // Empties the trace alone: counters and current state carry over, so the next record still shows
  // earlier settings.
  void ClearCalls() { calls.clear(); }
  // Size of a created texture, or 0 x 0 for an unknown id.
  int TextureWidth(TextureId id) const;
  int TextureHeight(TextureId id) const;
  int LiveTextureCount() const;
  int LiveMeshCount() const;
  // Null for an unknown or released id. The pointer goes into meshes_, so the next CreateMesh may
  // leave it dangling, and ReleaseMesh empties what it points to.
  const MeshData* Mesh(MeshId id) const;

  void BeginScene() override;
  void Clear(bool clearTarget, bool clearDepth, std::uint32_t argb, float depth) override;
  void EndScene() override;
  void Present() override;
  void SetZEnable(bool on);
  void SetZWriteEnable(bool on) override;
  void SetAlphaBlendEnable(bool on);
  void SetSrcBlend(Blend blend);
  void SetDestBlend(Blend blend) override;
  void SetCullMode(Cull cull) override;
  void SetLighting(bool on) override;
  void SetLight(const DirectionalLight& light) override;
  void SetMaterial(const Material& material) override;
  void SetTexture(TextureId texture) override;
  void SetTransform(TransformKind kind, const Matrix& matrix) override;
  RenderStates CurrentRenderStates() const { return states_; }
  void DrawQuadFan(const SignVertex vertices[4]) override;
  void SetRenderTarget(RenderTarget target) override;
  void SetViewport(const Viewport& viewport) override;
  TextureId SceneTexture() const override { return sceneTexture_; }
  TextureId CreateTexture(const Image& image) override;
  void ReleaseTexture(TextureId texture) override;
  MeshId CreateMesh(const MeshData& mesh) override;
  void DrawMeshSubset(MeshId mesh, int subset) override;
  void ReleaseMesh(MeshId mesh) override;
  void SpriteBegin() override;
  void SpriteSetTransform(const Matrix& transform) override;
  void SpriteDraw(TextureId texture, const TexelRect& source, const Vec3& center,
                  std::uint32_t argb) override;
  void SpriteEnd() override;

  DirectionalLight light;
  Viewport viewport;

 private:
  DrawCall Base(DrawCall::Kind kind) const;

  // Only the size of a texture is kept, not its pixels.
  struct TextureSlot {
    int width = 0;
    int height = 0;
    bool live = false;
  };
  struct MeshSlot {
    MeshData data;
    bool live = false;
  };
  RenderStates states_;
  RenderStates savedStates_;
  RenderTarget target_ = RenderTarget::BackBuffer;
  Matrix world_;
  Matrix view_;
  Matrix projection_;
  Matrix spriteTransform_;
  Material material_;
  TextureId texture_ = kNoTexture;
  TextureId sceneTexture_ = kNoTexture;
  std::vector<TextureSlot> textures_;  // index = id - 1
  std::vector<MeshSlot> meshes_;
};
