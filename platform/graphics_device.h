#pragma once
#include "platform/graphics_types.h"
#include "platform/image.h"
#include "platform/mesh_data.h"

// Everything the game draws goes through this table of operations. The real
// device renders with OpenGL; the headless one records each call for tests.
// States persist until set again. Fixed state at creation: depth test and
// write on, alpha blend on (source alpha, inverse source alpha), no culling,
// lighting on, linear filtering, texture times colour for colour and alpha.
class GraphicsDevice {
 public:
  virtual ~GraphicsDevice() = default;

  // Frame
  virtual void BeginScene() = 0;
  virtual void Clear(bool clearTarget, bool clearDepth, std::uint32_t argb, float depth) = 0;
  virtual void EndScene() = 0;
  // The back buffer's size for the next frame, which BeginScene takes up: the
  // window's at the render scale (640 x 480 where there is no window).
  virtual FrameSize NextFrameSize() const { return FrameSize{}; }
  // Shows the back buffer, fitted to the window. A GL context keeps its
  // resources for the whole run, so there is no lost device to reset.
  virtual void Present() = 0;
  // The back buffer's picture as last drawn, rows top to bottom, opaque.
  // False where the device cannot read it back.
  virtual bool ReadBackBuffer(Image& /*out*/) { return false; }

  // Render state
  virtual void SetZWriteEnable(bool on) = 0;
  virtual void SetDestBlend(Blend blend) = 0;
  virtual void SetCullMode(Cull cull) = 0;
  virtual void SetLighting(bool on) = 0;
  virtual void SetLight(const DirectionalLight& light) = 0;
  virtual void SetMaterial(const Material& material) = 0;
  virtual void SetTexture(TextureId texture) = 0;  // kNoTexture: opaque white
  virtual void SetTransform(TransformKind kind, const Matrix& matrix) = 0;

  // Two triangles (0-1-2, 0-2-3) from memory, unlit: vertex colour times texture.
  virtual void DrawQuadFan(const SignVertex vertices[4]) = 0;

  // Render targets. Setting a target resets the viewport to its full size
  // (the frame's size for the back buffer; the scene target is at least as
  // large, 1024 x 512 where the frame is 640 x 480).
  virtual void SetRenderTarget(RenderTarget target) = 0;
  virtual void SetViewport(const Viewport& viewport) = 0;
  virtual TextureId SceneTexture() const = 0;  // the off-screen colour target

  // Textures: a picture already sized by LoadImageAtSize, with the mip levels it asks for.
  virtual TextureId CreateTexture(const Image& image) = 0;
  virtual void ReleaseTexture(TextureId texture) = 0;

  // Meshes: drawn lit (emissive + light diffuse x material diffuse x N.L) or
  // unlit (white) per the lighting state, with the current material and texture.
  virtual MeshId CreateMesh(const MeshData& mesh) = 0;
  virtual void DrawMeshSubset(MeshId mesh, int subset) = 0;
  virtual void ReleaseMesh(MeshId mesh) = 0;

  // Screen-space sprite. Begin sets alpha blending with no depth and no
  // culling; End puts back the 3D state Begin found. The transform is 2D in
  // pixels: Draw places the source rectangle with its centre point at the
  // transformed origin and multiplies each texel by the ARGB tint.
  virtual void SpriteBegin() = 0;
  virtual void SpriteSetTransform(const Matrix& transform) = 0;
  virtual void SpriteDraw(TextureId texture, const TexelRect& source, const Vec3& center,
                          std::uint32_t argb) = 0;
  virtual void SpriteEnd() = 0;
};

class FilesAhead;

// Loads an image file at a fixed size and makes a one-level texture of it;
// kNoTexture when the file is missing or broken. The picture comes from
// ahead when it has read it.
TextureId LoadTextureFile(GraphicsDevice& device, const char* path, int width, int height,
                          FilesAhead* ahead = nullptr);
