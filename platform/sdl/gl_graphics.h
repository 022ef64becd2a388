#pragma once
#include <epoxy/gl.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/display_settings.h"
#include "platform/graphics_device.h"
#include "platform/sdl/clear_texels.h"
#include "platform/sdl/gl_command_recorder.h"
#include "platform/sdl/gl_draw_plan.h"
#include "platform/sdl/gl_frame_pacer.h"
#include "platform/sdl/gl_mesh_store.h"
#include "platform/sdl/gl_programs.h"
#include "platform/sdl/gl_render_targets.h"
#include "platform/sdl/gl_renderer_policy.h"
#include "platform/sdl/gl_texture_store.h"

struct SDL_Window;

// The graphics device on an OpenGL 3.3 core context. Draws with one shader
// that gives the results of the fixed-function pipeline the game was made
// for: row-vector left-handed matrices, 0..1 clip depth, one directional
// light, texture times colour. Every picture goes into an off-screen back
// buffer at the window's size times the render scale (the 4:3 part of the
// window when the picture keeps that shape), which Present fits onto the
// window, or straight into a window that can stand in for it. Each render
// target gets its GL storage at its first use and loses it when the frame's
// size changes; the scene target loses it too after a frame without it, so
// one the game is not drawing costs no memory.
//
// Draws are recorded, not sent: each keeps its transforms and material in a
// per-frame list, and the frame goes to GL in one go at EndScene, Present or
// a read-back. Runs of draws under one state become single GL draws (quads
// in a row; repeats of a mesh's run of subsets, as instances), so the GL
// call count follows the number of state changes, not of objects.
class GlGraphics final : public GraphicsDevice, private PlanResources {
 public:
  // Needs a current 3.3 core context on the window (null window: no swap,
  // for tests that only read back).
  // samples > 1: the back buffer is multisampled (anti-aliased), resolved
  // as it is shown or read back.
  // policy: what this renderer gets done differently (see gl_renderer_policy.h).
  // programCacheFile: where the linked shader program is kept between starts
  // (see gl_program_cache.h); empty: compiled at every start.
  explicit GlGraphics(SDL_Window* window, int samples = 0, const RendererPolicy& policy = {},
                      std::string programCacheFile = {});
  ~GlGraphics() override;
  GlGraphics(const GlGraphics&) = delete;
  GlGraphics& operator=(const GlGraphics&) = delete;

  // False when the shader could not be made, or a render target when it was
  // first needed; from then on nothing is drawn.
  bool Ready() const { return ready_; }
  // The shader program came from the cache file, not the compiler.
  bool ProgramFromCache() const { return programs_.FromCache(); }
  // Copies the back buffer, rows top to bottom, opaque.
  bool ReadBackBuffer(Image& out) override;
  // The picture's shape in the window, the render scale setting (see
  // ChooseRenderScale), and the textures' anisotropic filtering level (1:
  // off; clamped to what the driver offers). The next frame takes them up.
  void SetPresentation(PictureShape shape, float renderScale, int anisotropy);
  // Samples per pixel of the back buffer (> 1: anti-aliased; clamped to what
  // the driver offers). The next frame remakes the back buffer with them.
  void SetSamples(int samples);
  int Samples() const { return wantedSamples_; }
  // The anisotropic filtering level the samplers have now.
  int Anisotropy() const { return anisotropy_; }
  FrameSize NextFrameSize() const override;
  // GL draw calls sent for the last presented frame.
  int DrawCallsLastFrame() const { return drawCallsLastFrame_; }
  // Backgrounds drawn after the opaque draws that hide most of them, in the
  // last presented frame (see SendBackgroundLast); off: always in call order.
  int DeferredBackgroundsLastFrame() const { return deferredBackgroundsLastFrame_; }
  void SetDeferBackgrounds(bool on) { deferBackgrounds_ = on; }
  // Large blended quads drawn round the part of their picture that is clear
  // (see SendQuadAroundHole), in the last presented frame; off: drawn whole.
  int HolesLeftOutLastFrame() const { return holesLeftOutLastFrame_; }
  void SetLeaveOutClearHoles(bool on) { leaveOutClearHoles_ = on; }

  // A showing time holds each frame until that long after its scene began
  // (see FramePacer); zero: always shown when done.
  void SetShowingTime(std::chrono::microseconds afterSceneBegins) {
    pacer_.SetShowingTime(afterSceneBegins);
  }
  std::chrono::microseconds ShowingTime() const { return pacer_.ShowingTime(); }
  // Where the showing-time hold reads the time and waits; the steady clock
  // unless a test gives its own, which must outlive the device.
  void SetPacingClock(PacingClock& clock) { clock_ = &clock; }

  void BeginScene() override;
  void Clear(bool clearTarget, bool clearDepth, std::uint32_t argb, float depth) override;
  void EndScene() override { SendRecorded(); }
  void Present() override;

  void SetZEnable(bool on) { states_.zEnable = on; }
  void SetZWriteEnable(bool on) override { states_.zWriteEnable = on; }
  void SetAlphaBlendEnable(bool on) { states_.alphaBlendEnable = on; }
  void SetSrcBlend(Blend blend) { states_.srcBlend = blend; }
  void SetDestBlend(Blend blend) override { states_.destBlend = blend; }
  void SetCullMode(Cull cull) override { states_.cullMode = cull; }
  void SetLighting(bool on) override { states_.lighting = on; }
  void SetLight(const DirectionalLight& light) override;
  void SetMaterial(const Material& material) override { material_ = material; }
  void SetTexture(TextureId texture) override { texture_ = texture; }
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
  void SpriteSetTransform(const Matrix& transform) override { spriteTransform_ = transform; }
  void SpriteDraw(TextureId texture, const TexelRect& source, const Vec3& center,
                  std::uint32_t argb) override;
  void SpriteEnd() override;

 private:
  // Takes up the frame's size: the targets lose their storage when it changes.
  void ResizeTargets(FrameSize size);
  void ReleaseSceneTarget();
  // Gives a target its storage, cleared, if it has none yet. On failure logs
  // once and leaves the device as a failed creation does: not ready.
  bool MakeTarget(RenderTarget which);
  // Ready, and the texture has its storage.
  bool CanDrawWith(TextureId texture);
  // Empties the frame's lists without sending them.
  void DropRecorded();
  // The framebuffer holding the back buffer's finished picture.
  GLuint ResolvedBackBuffer();
  // Before a swap: waits until the frame's showing time, where it has one.
  void WaitForShowingTime();
  void CreateStreams();
  void ApplyRenderStates(const RenderStates& states);
  void ApplyViewport(RenderTarget target, const Viewport& viewport);
  // Takes up the program the draw needs, and its picture and sampler if any.
  void BindTexture(TextureId texture, bool clamp);
  void BindVertexArray(GLuint vertexArray);
  const GlTarget& TargetOf(RenderTarget target) const;
  // The framebuffer a target is drawn in this frame: the window's own for
  // the back buffer when the frame goes straight to it.
  GLuint FramebufferOf(RenderTarget target) const;
  // The window is the back buffer's size, so its picture needs no stretch.
  bool WindowTakesThePicture() const;
  // Picks this frame's back buffer, the window's or ours, at its first send.
  void ChooseFrameTarget();

  // Recording; a full frame is sent first.
  Command& PushCommand(CommandKind kind);
  void RecordQuad(const BatchState& batch, const SignVertex vertices[4], const Matrix& wvp);
  // Sends every recorded command to GL and empties the lists.
  void SendRecorded();
  void SendDraws(const Command& command);
  // The planner's questions (see PlanResources).
  bool TextureOpaque(TextureId texture) const override;
  const MeshShape& Shape(MeshId mesh) const override;
  bool SubsetConvex(MeshId mesh, std::uint32_t subset) override;
  // Sends the opaque draws after the background at `at`, then the background
  // with a strict depth test: the same picture and depth as in call order,
  // but the background is shaded only where nothing nearer was drawn.
  // Returns the last command sent.
  std::size_t SendBackgroundLast(std::size_t at);
  std::uint32_t SendMeshRun(std::uint32_t at, std::uint32_t end);
  // Quads at..end - 1 of a command, in order; those with a large clear hole
  // are drawn round it.
  void SendQuads(const BatchState& batch, std::uint32_t at, std::uint32_t end);
  void DrawQuadRange(std::uint32_t at, std::uint32_t end);
  // The picture a batch's quads may leave holes in: null when they may not.
  const TextureSlot* HoleTexture(const BatchState& batch) const;
  void SendQuadAroundHole(std::uint32_t draw, const PixelRect& box, const PixelRect& hole);
  // One drawn copy of subsets first.. first + count - 1: only their chunks
  // inside the clip volume, neighbours joined, in one GL call.
  void SendVisibleChunks(const MeshSlot& slot, std::uint32_t at, std::uint32_t first,
                         std::uint32_t count);

  SDL_Window* window_ = nullptr;
  std::string programCacheFile_;
  PictureShape shape_ = PictureShape::Stretched;
  float renderScale_ = 1.0f;  // the setting; kAutoRenderScale: by the renderer
  bool softwareRenderer_ = false;
  int largestTarget_ = 0;  // the driver's limit on a side
  FramePacer pacer_;
  SteadyPacingClock steadyClock_;
  PacingClock* clock_ = &steadyClock_;
  bool ready_ = false;

  GlPrograms programs_;
  GLuint quadArray_ = 0;
  GLuint quadBuffer_ = 0;
  GLuint quadIndexBuffer_ = 0;
  GLuint recordBuffer_ = 0;
  GLuint recordTexture_ = 0;
  // [clamp][one level]: pictures without a mip chain take the second, with
  // no mip filtering, where the policy asks for it.
  GLuint samplers_[2][2] = {{0, 0}, {0, 0}};
  bool oneLevelWithoutMipFilter_ = true;

  GlTarget backBuffer_;
  int samples_ = 0;
  int wantedSamples_ = 0;  // taken up at the next BeginScene
  int mostSamples_ = 0;
  // The window's buffers could hold our picture (see windowMatchesBackBuffer_),
  // were the back buffer not multisampled.
  bool windowLikeOurs_ = false;
  GlResolveBuffer resolved_;  // the multisampled back buffer resolved
  // Where the window keeps its picture across a swap and is the picture's
  // size, frames are drawn straight into it, which saves copying each one.
  bool windowMatchesBackBuffer_ = false;
  bool drawingToWindow_ = false;
  bool frameTargetChosen_ = false;
  bool offscreenDrawn_ = false;  // a frame went to our back buffer
  GlTarget scene_;
  bool sceneUsed_ = false;  // this frame drew into or with the scene target
  RenderTarget target_ = RenderTarget::BackBuffer;
  Viewport viewport_;

  RenderStates states_;
  RenderStates spriteSaved_;
  bool inSprite_ = false;

  Matrix spriteTransform_;
  Material material_;
  TextureId texture_ = kNoTexture;
  TextureId sceneTexture_ = kNoTexture;

  GlTextureStore textures_;
  GlMeshStore meshes_;

  RecordedFrame frame_;  // not yet sent
  CommandRecorder recorder_{frame_};
  // The index ranges of one chunked draw; capacity fixed at creation.
  std::vector<GLsizei> rangeCounts_;
  std::vector<const void*> rangeOffsets_;

  // What GL has now, so that nothing unchanged is sent again.
  RenderStates applied_;
  bool appliedValid_ = false;
  GLuint boundTexture_ = 0;
  GLuint boundSampler_ = 0;
  GLuint boundVertexArray_ = 0;
  RenderTarget sentTarget_ = RenderTarget::BackBuffer;
  PixelRect sentViewport_;  // GL window coordinates
  int anisotropy_ = 1;

  int drawCalls_ = 0;
  int drawCallsLastFrame_ = 0;
  bool deferBackgrounds_ = false;
  int deferredBackgrounds_ = 0;
  int deferredBackgroundsLastFrame_ = 0;
  bool leaveOutClearHoles_ = false;
  int holesLeftOut_ = 0;
  int holesLeftOutLastFrame_ = 0;
  HoleScratch holeScratch_;
};
