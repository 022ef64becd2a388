#pragma once
#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

#include "platform/graphics_device.h"

struct SDL_Window;

// The graphics device on an OpenGL 3.3 core context. Draws with one shader
// that gives the results of the fixed-function pipeline the game was made
// for: row-vector left-handed matrices, 0..1 clip depth, one directional
// light, texture times colour. Every picture goes into a 640 x 480 off-screen
// back buffer that Present stretches onto the window.
class GlGraphics final : public GraphicsDevice {
 public:
  // Needs a current 3.3 core context on the window (null window: no swap,
  // for tests that only read back).
  explicit GlGraphics(SDL_Window* window);
  ~GlGraphics() override;
  GlGraphics(const GlGraphics&) = delete;
  GlGraphics& operator=(const GlGraphics&) = delete;

  // False when the shader or a render target could not be made.
  bool Ready() const { return ready_; }
  // Copies the back buffer, rows top to bottom, opaque.
  bool ReadBackBuffer(Image& out);

  void BeginScene() override {}
  void Clear(bool clearTarget, bool clearDepth, std::uint32_t argb, float depth) override;
  void EndScene() override {}
  bool Present() override;
  void Reset() override {}

  void SetZEnable(bool on) override { states_.zEnable = on; }
  void SetZWriteEnable(bool on) override { states_.zWriteEnable = on; }
  void SetAlphaBlendEnable(bool on) override { states_.alphaBlendEnable = on; }
  void SetSrcBlend(Blend blend) override { states_.srcBlend = blend; }
  void SetDestBlend(Blend blend) override { states_.destBlend = blend; }
  void SetCullMode(Cull cull) override { states_.cullMode = cull; }
  void SetLighting(bool on) override { states_.lighting = on; }
  void SetLight(const DirectionalLight& light) override;
  void SetMaterial(const Material& material) override { material_ = material; }
  void SetTexture(TextureId texture) override { texture_ = texture; }
  void SetTransform(TransformKind kind, const Matrix& matrix) override;
  RenderStates CurrentRenderStates() const override { return states_; }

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
  void SpriteSetTransform(const Matrix& transform) override { spriteTransform_ = transform; }
  void SpriteDraw(TextureId texture, const TexelRect& source, const Vec3& center,
                  std::uint32_t argb) override;
  void SpriteEnd() override;

 private:
  struct TextureSlot {
    GLuint name = 0;
    int width = 0;
    int height = 0;
    bool rowsBottomUp = false;  // drawn into by GL: row 0 is the picture's bottom
    bool live = false;
  };
  struct MeshSlot {
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    std::vector<MeshSubset> subsets;
    bool live = false;
  };
  struct Target {
    GLuint framebuffer = 0;
    GLuint colorBuffer = 0;  // renderbuffer (back buffer) or texture (scene)
    GLuint depthBuffer = 0;
    int width = 0;
    int height = 0;
  };
  struct Uniforms {
    GLint worldViewProjection = -1;
    GLint normalMatrix = -1;
    GLint lighting = -1;
    GLint vertexDiffuse = -1;
    GLint materialDiffuse = -1;
    GLint materialEmissive = -1;
    GLint lightDiffuse = -1;
    GLint lightDirection = -1;
    GLint texture = -1;
  };

  bool CreateProgram();
  bool CreateTargets();
  void CreateQuadStream();
  void CreateWhiteTexture();
  void ApplyRenderStates(const RenderStates& states);
  void ApplyViewport();
  void BindTexture(TextureId texture, GLuint sampler);
  void SetShading(const Matrix& worldViewProjection, const Matrix& world, bool lighting,
                  bool vertexDiffuse);
  void StreamQuad(const SignVertex vertices[4]);
  const TextureSlot* FindTexture(TextureId texture) const;
  const Target& CurrentTarget() const;

  SDL_Window* window_ = nullptr;
  bool ready_ = false;

  GLuint program_ = 0;
  Uniforms uniforms_;
  GLuint quadArray_ = 0;
  GLuint quadBuffer_ = 0;
  GLint quadBufferNext_ = 0;  // next free vertex in the streaming buffer
  GLuint repeatSampler_ = 0;
  GLuint clampSampler_ = 0;
  GLuint whiteTexture_ = 0;

  Target backBuffer_;
  Target scene_;
  RenderTarget target_ = RenderTarget::BackBuffer;
  Viewport viewport_;

  RenderStates states_;
  RenderStates applied_;
  bool appliedValid_ = false;
  RenderStates spriteSaved_;
  bool inSprite_ = false;

  Matrix world_;
  Matrix view_;
  Matrix projection_;
  Matrix spriteTransform_;
  Material material_;
  DirectionalLight light_;
  TextureId texture_ = kNoTexture;
  TextureId sceneTexture_ = kNoTexture;

  std::vector<TextureSlot> textures_;  // index = id - 1
  std::vector<MeshSlot> meshes_;       // index = id - 1
};
