#include "platform/sdl/gl_graphics.h"

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "platform/back_buffer_size.h"
#include "platform/display_settings.h"

namespace {

constexpr std::size_t kMaxQuads = RecordedFrame::kMaxQuads;
constexpr std::size_t kMaxRanges = 1024;

GLenum BlendFactor(Blend blend) {
  switch (blend) {
    case Blend::One: return GL_ONE;
    case Blend::SrcAlpha: return GL_SRC_ALPHA;
    case Blend::InvSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
  }
  return GL_ONE;
}

void ColorFromArgb(std::uint32_t argb, float out[4]) {
  out[0] = static_cast<float>((argb >> 16) & 0xffu) / 255.0f;
  out[1] = static_cast<float>((argb >> 8) & 0xffu) / 255.0f;
  out[2] = static_cast<float>(argb & 0xffu) / 255.0f;
  out[3] = static_cast<float>((argb >> 24) & 0xffu) / 255.0f;
}

// Maps pixels of the current viewport to clip space: y down, depth mid-range.
Matrix PixelToClip(int width, int height) {
  Matrix m;
  m.m[0][0] = 2.0f / static_cast<float>(width);
  m.m[1][1] = -2.0f / static_cast<float>(height);
  m.m[3][0] = -1.0f;
  m.m[3][1] = 1.0f;
  m.m[3][2] = 0.5f;
  m.m[3][3] = 1.0f;
  return m;
}

void SetQuadLayout() {
  using V = SignVertex;
  static_assert(sizeof(V) == 24);
  const GLsizei stride = 28;  // SignVertex's fields, then the record index
  glEnableVertexAttribArray(gl_attribute::kPosition);
  glVertexAttribPointer(gl_attribute::kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(V, x)));
  // ARGB in a little-endian word is the byte order B, G, R, A.
  glEnableVertexAttribArray(gl_attribute::kColor);
  glVertexAttribPointer(gl_attribute::kColor, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<const void*>(offsetof(V, color)));
  glEnableVertexAttribArray(gl_attribute::kTexCoord);
  glVertexAttribPointer(gl_attribute::kTexCoord, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(V, u)));
  glEnableVertexAttribArray(gl_attribute::kRecord);
  glVertexAttribIPointer(gl_attribute::kRecord, 1, GL_INT, stride, reinterpret_cast<const void*>(24));
}

}  // namespace

GlGraphics::GlGraphics(SDL_Window* window, int samples, const RendererPolicy& policy,
                       std::string programCacheFile)
    : window_(window), programCacheFile_(std::move(programCacheFile)), samples_(samples) {
  pacer_.SetShowingTime(policy.showingTime);
  deferBackgrounds_ = policy.backgroundLast;
  leaveOutClearHoles_ = policy.leaveOutClearHoles;
  oneLevelWithoutMipFilter_ = policy.oneLevelWithoutMipFilter;
  softwareRenderer_ = policy.software;
  spriteTransform_ = MatrixIdentity();
  frame_.Reserve();
  rangeCounts_.reserve(kMaxRanges);
  rangeOffsets_.reserve(kMaxRanges);
  holeScratch_.Reserve();
  if (!programs_.Create(programCacheFile_)) return;
  // The targets' sizes and the scene's texture id are known from the start;
  // their storage comes with their first use.
  backBuffer_.width = kBackBufferWidth;
  backBuffer_.height = kBackBufferHeight;
  GLint mostSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &mostSamples);
  mostSamples_ = static_cast<int>(mostSamples);
  samples_ = samples_ > 1 ? std::min(samples_, mostSamples_) : 0;
  wantedSamples_ = samples_;
  GLint largestRenderbuffer = 0;
  GLint largestTexture = 0;
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &largestRenderbuffer);
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largestTexture);
  largestTarget_ = static_cast<int>(std::min(largestRenderbuffer, largestTexture));
  SizeSceneTarget(scene_, backBuffer_.width, backBuffer_.height);
  sceneTexture_ = textures_.AddTargetSlot(scene_.width, scene_.height);
  CreateStreams();
  windowLikeOurs_ = window_ != nullptr && policy.swapKeepsPicture && WindowBufferLikeOurs();
  windowMatchesBackBuffer_ = windowLikeOurs_ && samples_ <= 1;

  glGenSamplers(4, &samplers_[0][0]);
  for (int clamp = 0; clamp < 2; ++clamp) {
    for (int oneLevel = 0; oneLevel < 2; ++oneLevel) {
      const GLuint sampler = samplers_[clamp][oneLevel];
      const GLint wrap = clamp != 0 ? GL_CLAMP_TO_EDGE : GL_REPEAT;
      glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, oneLevel != 0 ? GL_LINEAR : GL_LINEAR_MIPMAP_LINEAR);
      glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, wrap);
      glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, wrap);
    }
  }

  glActiveTexture(GL_TEXTURE0 + kRecordUnit);
  glBindTexture(GL_TEXTURE_BUFFER, recordTexture_);
  glActiveTexture(GL_TEXTURE0);
  // Attributes a vertex array leaves off read these: meshes have no vertex
  // colour (white) and no record per vertex, quads no normal and no subset.
  glVertexAttrib4f(gl_attribute::kColor, 1.0f, 1.0f, 1.0f, 1.0f);
  glVertexAttrib3f(gl_attribute::kNormal, 0.0f, 0.0f, 0.0f);
  glVertexAttribI4i(gl_attribute::kRecord, 0, 0, 0, 0);
  glVertexAttribI4i(gl_attribute::kSubset, 0, 0, 0, 0);
  glDisable(GL_DITHER);
  glDepthFunc(GL_LEQUAL);  // equal depth passes: a second pass over the same faces shows
  SetRenderTarget(RenderTarget::BackBuffer);
  ready_ = glGetError() == GL_NO_ERROR;
  SendRecorded();
}

GlGraphics::~GlGraphics() {
  ReleaseTargetStorage(backBuffer_, true, resolved_);
  ReleaseTargetStorage(scene_, false, resolved_);
  glDeleteTextures(1, &recordTexture_);
  glDeleteSamplers(4, &samplers_[0][0]);
  glDeleteVertexArrays(1, &quadArray_);
  glDeleteBuffers(1, &quadBuffer_);
  glDeleteBuffers(1, &quadIndexBuffer_);
  glDeleteBuffers(1, &recordBuffer_);
}

FrameSize GlGraphics::NextFrameSize() const {
  int width = kBackBufferWidth;
  int height = kBackBufferHeight;
  if (window_ != nullptr) SDL_GL_GetDrawableSize(window_, &width, &height);
  // A minimised window may have no drawable: the frame keeps its size.
  if (width <= 0 || height <= 0) return FrameSize{backBuffer_.width, backBuffer_.height};
  const FrameSize area = PictureArea(width, height, shape_);
  const float scale = ChooseRenderScale(renderScale_, softwareRenderer_, area.width, area.height);
  return BackBufferSize(width, height, shape_, scale, largestTarget_);
}

void GlGraphics::BeginScene() {
  if (ready_) {
    const FrameSize size = NextFrameSize();
    if (wantedSamples_ != samples_) {
      // A new sample count is new storage, as a new size is.
      SendRecorded();
      samples_ = wantedSamples_;
      windowMatchesBackBuffer_ = windowLikeOurs_ && samples_ <= 1;
      ResizeTargets(size);
    } else if (size.width != backBuffer_.width || size.height != backBuffer_.height) {
      ResizeTargets(size);
    }
  }
  pacer_.SceneBegan(clock_->Now());
}

void GlGraphics::ResizeTargets(FrameSize size) {
  SendRecorded();
  // What was sent went where the old storage had it; the frame's own
  // target is chosen afresh, as the window may no longer stand in for it.
  frameTargetChosen_ = false;
  ReleaseTargetStorage(backBuffer_, true, resolved_);
  ReleaseSceneTarget();
  backBuffer_.width = size.width;
  backBuffer_.height = size.height;
  SizeSceneTarget(scene_, size.width, size.height);
  textures_.SetTargetSize(sceneTexture_, scene_.width, scene_.height);
  // Our buffer holds nothing now for the window to start from.
  offscreenDrawn_ = false;
  SetRenderTarget(target_);
}

void GlGraphics::ReleaseSceneTarget() {
  if (scene_.framebuffer == 0) return;
  if (boundTexture_ == scene_.colorBuffer) boundTexture_ = 0;
  ReleaseTargetStorage(scene_, false, resolved_);
  textures_.SetName(sceneTexture_, 0);
  // GL binds the default framebuffer in place of a deleted bound one.
  if (sentTarget_ == RenderTarget::Scene) sentTarget_ = RenderTarget::BackBuffer;
}

bool GlGraphics::MakeTarget(RenderTarget which) {
  GlTarget& target = which == RenderTarget::Scene ? scene_ : backBuffer_;
  if (target.framebuffer != 0) return true;
  if (!ready_) return false;
  const bool back = which == RenderTarget::BackBuffer;
  const bool made = MakeTargetStorage(target, back, samples_, resolved_);
  applied_.zWriteEnable = true;  // the first clear wrote depth whatever the state said
  if (!back) boundTexture_ = target.colorBuffer;  // 0 again when it failed
  if (!made) {
    ready_ = false;
    return false;
  }
  if (!back) textures_.SetName(sceneTexture_, target.colorBuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, FramebufferOf(sentTarget_));
  return true;
}

void GlGraphics::CreateStreams() {
  glGenVertexArrays(1, &quadArray_);
  glBindVertexArray(quadArray_);
  glGenBuffers(1, &quadBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, quadBuffer_);
  // Both streams get a store of the frame's size when it is sent.
  glBufferData(GL_ARRAY_BUFFER, 4 * sizeof(QuadVertex), nullptr, GL_STREAM_DRAW);
  SetQuadLayout();
  // Quad k is the fan 4k, 4k+1, 4k+2, 4k+3 as its two triangles.
  std::vector<GLuint> indices(6 * kMaxQuads);
  for (std::size_t k = 0; k < kMaxQuads; ++k) {
    const auto v = static_cast<GLuint>(4 * k);
    const GLuint fan[6] = {v, v + 1, v + 2, v, v + 2, v + 3};
    std::copy(fan, fan + 6, indices.begin() + static_cast<std::ptrdiff_t>(6 * k));
  }
  glGenBuffers(1, &quadIndexBuffer_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndexBuffer_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(GLuint), indices.data(),
               GL_STATIC_DRAW);
  glBindVertexArray(0);

  glGenBuffers(1, &recordBuffer_);
  glBindBuffer(GL_TEXTURE_BUFFER, recordBuffer_);
  glBufferData(GL_TEXTURE_BUFFER, sizeof(DrawRecord), nullptr, GL_STREAM_DRAW);
  glGenTextures(1, &recordTexture_);
  glBindTexture(GL_TEXTURE_BUFFER, recordTexture_);
  glTexBuffer(GL_TEXTURE_BUFFER, GL_RGBA32F, recordBuffer_);
  glBindTexture(GL_TEXTURE_BUFFER, 0);
  static_assert(sizeof(DrawRecord) == kRecordTexels * 16);
  static_assert(sizeof(QuadVertex) == 28);
}

GLuint GlGraphics::FramebufferOf(RenderTarget target) const {
  if (target == RenderTarget::BackBuffer && drawingToWindow_) return 0;
  return TargetOf(target).framebuffer;
}

bool GlGraphics::WindowTakesThePicture() const {
  if (!windowMatchesBackBuffer_) return false;
  int width = 0;
  int height = 0;
  SDL_GL_GetDrawableSize(window_, &width, &height);
  return width == backBuffer_.width && height == backBuffer_.height;
}

void GlGraphics::ChooseFrameTarget() {
  const bool wasDrawingToWindow = drawingToWindow_;
  drawingToWindow_ = WindowTakesThePicture();
  if (!drawingToWindow_) {
    if (!MakeTarget(RenderTarget::BackBuffer)) return;
    offscreenDrawn_ = true;
  }
  if (drawingToWindow_ && !wasDrawingToWindow && offscreenDrawn_) {
    // The window is the back buffer from now on: it starts from our picture,
    // so a frame that builds on the last (the intro's trail) finds it there.
    // (Nothing to bring before our buffer was ever drawn: no copy, and no
    // copy shader for the driver to build at start-up.)
    glBindFramebuffer(GL_READ_FRAMEBUFFER, backBuffer_.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, backBuffer_.width, backBuffer_.height, 0, 0, backBuffer_.width,
                      backBuffer_.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, FramebufferOf(sentTarget_));
}

const GlTarget& GlGraphics::TargetOf(RenderTarget target) const {
  return target == RenderTarget::Scene ? scene_ : backBuffer_;
}

// ---- What reaches GL, with nothing unchanged sent again.

void GlGraphics::ApplyViewport(RenderTarget target, const Viewport& viewport) {
  // Viewports count rows from the top; GL counts them from the bottom.
  const int glY = TargetOf(target).height - viewport.y - viewport.height;
  glViewport(viewport.x, glY, viewport.width, viewport.height);
  glScissor(viewport.x, glY, viewport.width, viewport.height);
  sentViewport_ = PixelRect{viewport.x, glY, viewport.x + viewport.width, glY + viewport.height};
  glDepthRange(viewport.minZ, viewport.maxZ);
}

void GlGraphics::ApplyRenderStates(const RenderStates& states) {
  const bool all = !appliedValid_;
  if (all || states.zEnable != applied_.zEnable) {
    states.zEnable ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
  }
  if (all || states.zWriteEnable != applied_.zWriteEnable) {
    glDepthMask(states.zWriteEnable ? GL_TRUE : GL_FALSE);
  }
  if (all || states.alphaBlendEnable != applied_.alphaBlendEnable) {
    states.alphaBlendEnable ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
  }
  if (all || states.srcBlend != applied_.srcBlend || states.destBlend != applied_.destBlend) {
    glBlendFunc(BlendFactor(states.srcBlend), BlendFactor(states.destBlend));
  }
  if (all || states.cullMode != applied_.cullMode) {
    // The picture is never flipped on its way to the screen, so winding in GL
    // window space is the winding the player sees.
    if (states.cullMode == Cull::None) {
      glDisable(GL_CULL_FACE);
    } else {
      glEnable(GL_CULL_FACE);
      glCullFace(GL_BACK);
      glFrontFace(states.cullMode == Cull::CounterClockwise ? GL_CW : GL_CCW);
    }
  }
  applied_ = states;
  appliedValid_ = true;
}

void GlGraphics::BindTexture(TextureId texture, bool clamp) {
  const TextureSlot* slot = textures_.Find(texture);
  programs_.Use(slot != nullptr ? GlPrograms::kTextured : GlPrograms::kColour, applied_.lighting);
  if (slot == nullptr) return;  // the colour program samples nothing
  if (slot->name != boundTexture_) {
    glBindTexture(GL_TEXTURE_2D, slot->name);
    boundTexture_ = slot->name;
  }
  const GLuint sampler = samplers_[clamp ? 1 : 0][slot->oneLevel && oneLevelWithoutMipFilter_ ? 1 : 0];
  if (sampler != boundSampler_) {
    glBindSampler(0, sampler);
    boundSampler_ = sampler;
  }
}

void GlGraphics::BindVertexArray(GLuint vertexArray) {
  if (vertexArray == boundVertexArray_) return;
  glBindVertexArray(vertexArray);
  boundVertexArray_ = vertexArray;
}

// ---- Recording.

Command& GlGraphics::PushCommand(CommandKind kind) {
  if (frame_.CommandsFull()) SendRecorded();
  return recorder_.PushCommand(kind);
}

void GlGraphics::RecordQuad(const BatchState& batch, const SignVertex vertices[4],
                            const Matrix& wvp) {
  if (!frame_.RoomFor(1, 1)) SendRecorded();
  recorder_.RecordQuad(batch, vertices, wvp, material_);
}

void GlGraphics::SetLight(const DirectionalLight& light) { recorder_.SetLight(light); }

void GlGraphics::SetTransform(TransformKind kind, const Matrix& matrix) {
  recorder_.SetTransform(kind, matrix);
}

void GlGraphics::Clear(bool clearTarget, bool clearDepth, std::uint32_t argb, float depth) {
  if (!ready_ || (!clearTarget && !clearDepth)) return;
  Command& command = PushCommand(CommandKind::Clear);
  command.clearTarget = clearTarget;
  command.clearDepth = clearDepth;
  command.clearColor = argb;
  command.clearDepthValue = depth;
}

void GlGraphics::SetRenderTarget(RenderTarget target) {
  // The back buffer's own is chosen with the frame: the window may stand in for it.
  if (target == RenderTarget::Scene) {
    if (!MakeTarget(target)) return;
    sceneUsed_ = true;
  }
  target_ = target;
  const GlTarget& current = TargetOf(target);
  viewport_ = Viewport{};
  viewport_.width = current.width;
  viewport_.height = current.height;
  Command& command = PushCommand(CommandKind::Target);
  command.target = target_;
  command.viewport = viewport_;
}

void GlGraphics::SetViewport(const Viewport& viewport) {
  const GlTarget& target = TargetOf(target_);
  // Kept inside the target, as a viewport larger than its surface is refused.
  if (viewport.width <= 0 || viewport.height <= 0 || viewport.x < 0 || viewport.y < 0 ||
      viewport.x + viewport.width > target.width || viewport.y + viewport.height > target.height) {
    return;
  }
  viewport_ = viewport;
  Command& command = PushCommand(CommandKind::Viewport);
  command.target = target_;
  command.viewport = viewport_;
}

bool GlGraphics::CanDrawWith(TextureId texture) {
  // The scene texture read before the scene was drawn shows black, as a
  // cleared target does; a texture without storage would not.
  if (texture == sceneTexture_) {
    MakeTarget(RenderTarget::Scene);
    sceneUsed_ = true;
  }
  return ready_;
}

void GlGraphics::DrawQuadFan(const SignVertex vertices[4]) {
  if (!CanDrawWith(texture_)) return;
  RecordQuad(BatchState{states_, texture_, false}, vertices, recorder_.WorldViewProjection());
}

void GlGraphics::DrawMeshSubset(MeshId mesh, int subset) {
  if (!CanDrawWith(texture_)) return;
  const MeshSlot* found = meshes_.Find(mesh);
  if (found == nullptr) return;
  const MeshSlot& slot = *found;
  if (subset < 0 || static_cast<std::size_t>(subset) >= slot.shape.subsets.size()) return;
  if (slot.shape.subsets[static_cast<std::size_t>(subset)].indexCount == 0) return;
  // Wholly off screen, it would make no pixel; the copies around it still merge.
  if (recorder_.MeshOutside(mesh, slot.shape.box)) return;
  if (!frame_.RoomFor(1, 0)) SendRecorded();
  recorder_.RecordMesh(BatchState{states_, texture_, false}, mesh, static_cast<std::uint32_t>(subset),
                       material_);
}

// ---- Sending.

void GlGraphics::DropRecorded() { frame_.Clear(); }

void GlGraphics::SendRecorded() {
  if (frame_.commands.empty()) return;
  if (ready_ && !frameTargetChosen_) {
    ChooseFrameTarget();
    frameTargetChosen_ = true;
  }
  if (!ready_) {
    DropRecorded();
    return;
  }
  // A fresh store of just the bytes in use: the driver never waits on the
  // last frame's, and a small frame does not pay for the largest.
  const std::vector<DrawRecord>& records = frame_.records;
  if (!records.empty()) {
    glBindBuffer(GL_TEXTURE_BUFFER, recordBuffer_);
    glBufferData(GL_TEXTURE_BUFFER, records.size() * sizeof(DrawRecord), records.data(),
                 GL_STREAM_DRAW);
  }
  const std::vector<QuadVertex>& quadVertices = frame_.quadVertices;
  if (!quadVertices.empty()) {
    glBindBuffer(GL_ARRAY_BUFFER, quadBuffer_);
    glBufferData(GL_ARRAY_BUFFER, quadVertices.size() * sizeof(QuadVertex), quadVertices.data(),
                 GL_STREAM_DRAW);
  }
  for (std::size_t at = 0; at < frame_.commands.size(); ++at) {
    const Command& command = frame_.commands[at];
    if (deferBackgrounds_ && IsBackground(frame_, at, *this)) {
      at = SendBackgroundLast(at);
      continue;
    }
    switch (command.kind) {
      case CommandKind::Clear: {
        float color[4];
        ColorFromArgb(command.clearColor, color);
        glClearColor(color[0], color[1], color[2], color[3]);
        glClearDepth(command.clearDepthValue);
        // A clear fills the viewport whatever the depth-write state says.
        glDepthMask(GL_TRUE);
        applied_.zWriteEnable = true;
        glEnable(GL_SCISSOR_TEST);
        // The stencil (never used) is cleared with the depth it shares each
        // word with: the software renderer fills whole words then, where a
        // depth-only clear reads and masks every one.
        glClear((command.clearTarget ? GL_COLOR_BUFFER_BIT : 0u) |
                (command.clearDepth ? GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT : 0u));
        glDisable(GL_SCISSOR_TEST);
        break;
      }
      case CommandKind::Target:
        glBindFramebuffer(GL_FRAMEBUFFER, FramebufferOf(command.target));
        sentTarget_ = command.target;
        ApplyViewport(command.target, command.viewport);
        break;
      case CommandKind::Viewport: ApplyViewport(command.target, command.viewport); break;
      case CommandKind::Draws: SendDraws(command); break;
    }
  }
  DropRecorded();
}

bool GlGraphics::TextureOpaque(TextureId texture) const {
  const TextureSlot* slot = textures_.Find(texture);
  return slot != nullptr && slot->opaque;
}

const MeshShape& GlGraphics::Shape(MeshId mesh) const { return meshes_.Find(mesh)->shape; }

bool GlGraphics::SubsetConvex(MeshId mesh, std::uint32_t subset) { return meshes_.SubsetConvex(mesh, subset); }

// In call order a fragment shows when it is nearest, ties going to the later
// draw. The background comes first, so it wins only where it is strictly
// nearer than every opaque draw after it: drawing it last with GL_LESS gives
// the same winner everywhere. Its own triangles never overlap (convex), so
// the strict test changes nothing among them.
std::size_t GlGraphics::SendBackgroundLast(std::size_t at) {
  const std::size_t last = LastOpaqueAfter(frame_, at, *this);
  for (std::size_t i = at + 1; i <= last; ++i) SendDraws(frame_.commands[i]);
  glDepthFunc(GL_LESS);
  SendDraws(frame_.commands[at]);
  glDepthFunc(GL_LEQUAL);
  ++deferredBackgrounds_;
  return last;
}

void GlGraphics::SendDraws(const Command& command) {
  ApplyRenderStates(command.batch.states);
  BindTexture(command.batch.texture, command.batch.clampSampler);
  const std::uint32_t end = command.firstDraw + command.drawCount;
  std::uint32_t at = command.firstDraw;
  while (at < end) {
    if (frame_.draws[at].mesh != kNoMesh) {
      at = SendMeshRun(at, end);
      continue;
    }
    // Quads in a row lie side by side in the stream: one draw for all.
    std::uint32_t last = at + 1;
    while (last < end && frame_.draws[last].mesh == kNoMesh) ++last;
    BindVertexArray(quadArray_);
    programs_.SetDraw(0, 0, 0);
    SendQuads(command.batch, at, last);
    at = last;
  }
}

// One instanced draw for a mesh's run of subsets and its repeats (see
// PlanMeshRun); a single copy sends only its chunks on screen.
std::uint32_t GlGraphics::SendMeshRun(std::uint32_t at, std::uint32_t end) {
  const RecordedDraw& first = frame_.draws[at];
  const MeshSlot& slot = *meshes_.Find(first.mesh);
  const MeshShape& shape = slot.shape;
  const MeshRun run = PlanMeshRun(frame_, at, end, shape);
  BindVertexArray(slot.vertexArray);
  programs_.SetDraw(static_cast<GLint>(at),
                 shape.subsetsOwnTheirVertices ? static_cast<GLint>(first.subset) : 0,
                 static_cast<GLint>(run.perInstance));
  if (run.instances == 1) {
    SendVisibleChunks(slot, at, first.subset, run.perInstance);
    return at + run.perInstance;
  }
  const std::size_t offset = std::size_t{shape.subsets[first.subset].firstIndex} * sizeof(GLuint);
  glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(run.indexCount), GL_UNSIGNED_INT,
                          reinterpret_cast<const void*>(offset), static_cast<GLsizei>(run.instances));
  ++drawCalls_;
  return at + run.instances * run.perInstance;
}

void GlGraphics::SendVisibleChunks(const MeshSlot& slot, std::uint32_t at, std::uint32_t first,
                                   std::uint32_t count) {
  const auto send = [this] {
    if (rangeCounts_.empty()) return;
    glMultiDrawElements(GL_TRIANGLES, rangeCounts_.data(), GL_UNSIGNED_INT, rangeOffsets_.data(),
                        static_cast<GLsizei>(rangeCounts_.size()));
    ++drawCalls_;
    rangeCounts_.clear();
    rangeOffsets_.clear();
  };
  VisibleRanges(frame_, slot.shape, at, first, count, [&](const IndexRange& range) {
    if (rangeCounts_.size() == kMaxRanges) send();
    rangeCounts_.push_back(static_cast<GLsizei>(range.count));
    rangeOffsets_.push_back(reinterpret_cast<const void*>(std::size_t{range.first} * sizeof(GLuint)));
  });
  send();
}

void GlGraphics::SetPresentation(PictureShape shape, float renderScale, int anisotropy) {
  shape_ = shape;
  renderScale_ = renderScale;
  if (!ready_ || !(epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") ||
                   epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic"))) {
    return;
  }
  GLfloat most = 1.0f;
  glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &most);
  const GLfloat level = std::clamp(static_cast<GLfloat>(anisotropy), 1.0f, most);
  anisotropy_ = static_cast<int>(level);
  for (const GLuint sampler : {samplers_[0][0], samplers_[0][1], samplers_[1][0], samplers_[1][1]}) {
    glSamplerParameterf(sampler, GL_TEXTURE_MAX_ANISOTROPY_EXT, level);
  }
}

void GlGraphics::SetSamples(int samples) {
  wantedSamples_ = samples > 1 ? std::min(samples, mostSamples_) : 0;
  if (wantedSamples_ == 1) wantedSamples_ = 0;
}

GLuint GlGraphics::ResolvedBackBuffer() {
  if (drawingToWindow_) return 0;
  if (!MakeTarget(RenderTarget::BackBuffer)) return 0;
  if (samples_ <= 1) return backBuffer_.framebuffer;
  SendRecorded();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, backBuffer_.framebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved_.framebuffer);
  glBlitFramebuffer(0, 0, backBuffer_.width, backBuffer_.height, 0, 0, backBuffer_.width,
                    backBuffer_.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, FramebufferOf(sentTarget_));
  return resolved_.framebuffer;
}

void GlGraphics::WaitForShowingTime() {
  if (const auto hold = pacer_.HoldUntil()) {
    // Mesa's driver thread would run what it was not yet handed on the
    // thread that waits for it: handed over first, the frame's vertex and
    // triangle work stays there and this thread only sleeps.
    glFlush();
    glFinish();
    clock_->SleepUntil(*hold);
  }
  pacer_.Shown(clock_->Now());
}

void GlGraphics::Present() {
  if (!ready_) return;
  SendRecorded();
  const bool drewThisFrame = frameTargetChosen_;
  frameTargetChosen_ = false;
  if (drawingToWindow_) {
    // Drawn in the window already; with nothing drawn, what it shows stays.
    if (drewThisFrame) {
      WaitForShowingTime();
      SDL_GL_SwapWindow(window_);
    }
  } else if (window_ != nullptr) {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    // A wide picture has the window's shape already, to within rounding.
    const PictureRect rect = FitPicture(width, height, backBuffer_.width, backBuffer_.height,
                                        shape_ == PictureShape::FourThree);
    const GLuint picture = ResolvedBackBuffer();
    if (!ready_) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, picture);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    if (rect.width != width || rect.height != height) {
      glClearColor(0.0f, 0.0f, 0.0f, 1.0f);  // the bars
      glClear(GL_COLOR_BUFFER_BIT);
    }
    glBlitFramebuffer(0, 0, backBuffer_.width, backBuffer_.height, rect.x, rect.y,
                      rect.x + rect.width, rect.y + rect.height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    WaitForShowingTime();
    SDL_GL_SwapWindow(window_);
    glBindFramebuffer(GL_FRAMEBUFFER, FramebufferOf(sentTarget_));
  }
  // Only the intro draws the scene target; other frames need none of it.
  if (!sceneUsed_) ReleaseSceneTarget();
  sceneUsed_ = false;
  drawCallsLastFrame_ = drawCalls_;
  drawCalls_ = 0;
  holesLeftOutLastFrame_ = holesLeftOut_;
  holesLeftOut_ = 0;
  deferredBackgroundsLastFrame_ = deferredBackgrounds_;
  deferredBackgrounds_ = 0;
}

// ---- Resources. Recorded draws name textures and meshes by id, so they are
// sent before anything they could name goes away.

TextureId GlGraphics::CreateTexture(const Image& image) {
  if (!ready_) return kNoTexture;
  return textures_.Create(image, boundTexture_);
}

void GlGraphics::ReleaseTexture(TextureId texture) {
  if (texture == sceneTexture_ || textures_.Find(texture) == nullptr) return;
  SendRecorded();
  textures_.Release(texture, boundTexture_);
}

MeshId GlGraphics::CreateMesh(const MeshData& mesh) {
  if (!ready_) return kNoMesh;
  const MeshId id = meshes_.Create(mesh);
  boundVertexArray_ = 0;  // the store leaves none bound
  return id;
}

void GlGraphics::ReleaseMesh(MeshId mesh) {
  recorder_.ForgetMesh(mesh);
  const MeshSlot* slot = meshes_.Find(mesh);
  if (slot == nullptr) return;
  SendRecorded();
  if (boundVertexArray_ == slot->vertexArray) boundVertexArray_ = 0;
  meshes_.Release(mesh);
}

void GlGraphics::SpriteBegin() {
  if (!inSprite_) spriteSaved_ = states_;
  inSprite_ = true;
  spriteTransform_ = MatrixIdentity();
}

void GlGraphics::SpriteDraw(TextureId texture, const TexelRect& source, const Vec3& center,
                            std::uint32_t argb) {
  const TextureSlot* slot = textures_.Find(texture);
  if (slot == nullptr || !CanDrawWith(texture)) return;
  const int width = source.right - source.left;
  const int height = source.bottom - source.top;
  if (width <= 0 || height <= 0) return;

  RenderStates sprite;
  sprite.zEnable = false;
  sprite.zWriteEnable = false;
  sprite.alphaBlendEnable = true;
  sprite.srcBlend = Blend::SrcAlpha;
  sprite.destBlend = Blend::InvSrcAlpha;
  sprite.cullMode = Cull::None;
  sprite.lighting = false;

  const float texW = static_cast<float>(slot->width);
  const float texH = static_cast<float>(slot->height);
  float u0 = static_cast<float>(source.left) / texW;
  float u1 = static_cast<float>(source.right) / texW;
  float v0 = static_cast<float>(source.top) / texH;
  float v1 = static_cast<float>(source.bottom) / texH;
  if (slot->rowsBottomUp) {
    v0 = 1.0f - v0;
    v1 = 1.0f - v1;
  }
  const float x0 = -center.x;
  const float y0 = -center.y;
  const float x1 = x0 + static_cast<float>(width);
  const float y1 = y0 + static_cast<float>(height);
  const float z = -center.z;
  const SignVertex quad[4] = {
      SignVertex{x0, y0, z, argb, u0, v0},
      SignVertex{x1, y0, z, argb, u1, v0},
      SignVertex{x1, y1, z, argb, u1, v1},
      SignVertex{x0, y1, z, argb, u0, v1},
  };
  RecordQuad(BatchState{sprite, texture, true}, quad,
             spriteTransform_ * PixelToClip(viewport_.width, viewport_.height));
}

void GlGraphics::SpriteEnd() {
  if (!inSprite_) return;
  inSprite_ = false;
  states_ = spriteSaved_;
}

bool GlGraphics::ReadBackBuffer(Image& out) {
  if (!ready_) return false;
  SendRecorded();
  const GLuint finished = ResolvedBackBuffer();
  if (!ready_) return false;
  out.width = backBuffer_.width;
  out.height = backBuffer_.height;
  out.rgba.assign(static_cast<std::size_t>(out.width) * out.height * 4, 0);
  std::vector<std::uint8_t> bottomUp(out.rgba.size());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, finished);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, out.width, out.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, FramebufferOf(sentTarget_));
  const std::size_t rowBytes = static_cast<std::size_t>(out.width) * 4;
  for (int row = 0; row < out.height; ++row) {
    const std::uint8_t* from = bottomUp.data() + (out.height - 1 - row) * rowBytes;
    std::uint8_t* to = out.rgba.data() + row * rowBytes;
    for (std::size_t i = 0; i < rowBytes; i += 4) {
      to[i] = from[i];
      to[i + 1] = from[i + 1];
      to[i + 2] = from[i + 2];
      to[i + 3] = 255;  // the back buffer's alpha is not part of the picture
    }
  }
  return true;
}

// ---- Large blended quads drawn round what in them is clear.

const TextureSlot* GlGraphics::HoleTexture(const BatchState& batch) const {
  if (!leaveOutClearHoles_ || anisotropy_ > 1 || !StatesMayLeaveHoles(batch.states)) return nullptr;
  const TextureSlot* texture = textures_.Find(batch.texture);
  return texture != nullptr && !texture->clear.Empty() ? texture : nullptr;
}

void GlGraphics::DrawQuadRange(std::uint32_t at, std::uint32_t end) {
  if (at >= end) return;
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(6 * (end - at)), GL_UNSIGNED_INT,
                 reinterpret_cast<const void*>(std::size_t{frame_.draws[at].quad} * 6 * sizeof(GLuint)));
  ++drawCalls_;
}

void GlGraphics::SendQuads(const BatchState& batch, std::uint32_t at, std::uint32_t end) {
  const TextureSlot* texture = HoleTexture(batch);
  const HolePicture picture =
      texture != nullptr ? HolePicture{&texture->clear, texture->width, texture->height} : HolePicture{};
  std::uint32_t from = at;
  for (std::uint32_t i = at; texture != nullptr && i < end; ++i) {
    PixelRect box;
    PixelRect hole;
    if (!FindClearHole(frame_, i, picture, sentViewport_, holeScratch_, box, hole)) continue;
    DrawQuadRange(from, i);
    SendQuadAroundHole(i, box, hole);
    from = i + 1;
  }
  DrawQuadRange(from, end);
}

void GlGraphics::SendQuadAroundHole(std::uint32_t draw, const PixelRect& box, const PixelRect& hole) {
  PixelRect bands[4];
  BandsAroundHole(box, hole, bands);
  glEnable(GL_SCISSOR_TEST);
  for (const PixelRect& band : bands) {
    if (band.x1 <= band.x0 || band.y1 <= band.y0) continue;
    glScissor(band.x0, band.y0, band.x1 - band.x0, band.y1 - band.y0);
    DrawQuadRange(draw, draw + 1);
  }
  glDisable(GL_SCISSOR_TEST);
  // Clears fill the viewport through the scissor.
  glScissor(sentViewport_.x0, sentViewport_.y0, sentViewport_.x1 - sentViewport_.x0,
            sentViewport_.y1 - sentViewport_.y0);
  ++holesLeftOut_;
}
