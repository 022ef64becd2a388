/*
 * Gives every device call an empty body, so a test class can derive from it and override just the
 * calls it wants to observe. It keeps no state, and the calls that must return something return
 * the "none" handle.
 */
#pragma once
#include "platform/graphics_device.h"

// A device that does nothing: a test overrides the calls it watches.
class NullGraphics : public GraphicsDevice {
 public:
  void BeginScene() override {}
  void Clear(bool, bool, std::uint32_t, float) override {}
  void EndScene() override {}
  void Present() override {}
  void SetZWriteEnable(bool) override {}
  void SetDestBlend(Blend) override {}
  void SetCullMode(Cull) override {}
  void SetLighting(bool) override {}
  void SetLight(const DirectionalLight&) override {}
  void SetMaterial(const Material&) override {}
  void SetTexture(TextureId) override {}
  void SetTransform(TransformKind, const Matrix&) override {}
  void DrawQuadFan(const SignVertex[4]) override {}
  void SetRenderTarget(RenderTarget) override {}
  void SetViewport(const Viewport&) override {}
  TextureId SceneTexture() const override { return kNoTexture; }
  // Each creation gives the same handle, so textures or meshes cannot be told apart by it. A test
  // that needs distinct ones has to override the create call.
  TextureId CreateTexture(const Image&) override { return kNoTexture; }
  void ReleaseTexture(TextureId) override {}
  MeshId CreateMesh(const MeshData&) override { return kNoMesh; }
  void DrawMeshSubset(MeshId, int) override {}
  void ReleaseMesh(MeshId) override {}
  void SpriteBegin() override {}
  void SpriteSetTransform(const Matrix&) override {}
  void SpriteDraw(TextureId, const TexelRect&, const Vec3&, std::uint32_t) override {}
  void SpriteEnd() override {}
};
