/*
 * Keeps the state a graphics device would hold and draws nothing: setters overwrite that state,
 * while clears and draws append a copy of it to calls. Base takes the snapshot and its caller adds
 * the arguments of the call, so later setters don't alter earlier records. Textures and meshes sit
 * in slots whose ids are index plus one; a release marks the slot dead without erasing it, so
 * other ids keep their meaning and none is handed out twice.
 */
#include "platform/headless/headless_graphics.h"

HeadlessGraphics::HeadlessGraphics() {
  calls.reserve(4096);
  // The scene target takes the first slot, so its id is 1 and the first CreateTexture returns 2.
  textures_.push_back(TextureSlot{kSceneTargetWidth, kSceneTargetHeight, true});
  sceneTexture_ = static_cast<TextureId>(textures_.size());
  world_ = MatrixIdentity();
  view_ = MatrixIdentity();
  projection_ = MatrixIdentity();
  spriteTransform_ = MatrixIdentity();
}

int HeadlessGraphics::TextureWidth(TextureId id) const {
  if (id == kNoTexture || id > textures_.size() || !textures_[id - 1].live) return 0;
  return textures_[id - 1].width;
}

int HeadlessGraphics::TextureHeight(TextureId id) const {
  if (id == kNoTexture || id > textures_.size() || !textures_[id - 1].live) return 0;
  return textures_[id - 1].height;
}

// With two textures created and one released, two of the three slots are live and the answer is 1.
int HeadlessGraphics::LiveTextureCount() const {
  int count = 0;
  for (const TextureSlot& slot : textures_) count += slot.live ? 1 : 0;
  return count - 1;  // the scene target is not a loaded texture
}

int HeadlessGraphics::LiveMeshCount() const {
  int count = 0;
  for (const MeshSlot& slot : meshes_) count += slot.live ? 1 : 0;
  return count;
}

const MeshData* HeadlessGraphics::Mesh(MeshId id) const {
  if (id == kNoMesh || id > meshes_.size() || !meshes_[id - 1].live) return nullptr;
  return &meshes_[id - 1].data;
}

DrawCall HeadlessGraphics::Base(DrawCall::Kind kind) const {
  DrawCall call;
  call.kind = kind;
  call.target = target_;
  call.states = states_;
  call.world = world_;
  call.view = view_;
  call.projection = projection_;
  call.texture = texture_;
  call.material = material_;
  call.spriteTransform = spriteTransform_;
  return call;
}

void HeadlessGraphics::BeginScene() { ++beginSceneCount; }

void HeadlessGraphics::Clear(bool clearTarget, bool clearDepth, std::uint32_t argb, float) {
  DrawCall call = Base(DrawCall::Kind::Clear);
  call.clearTarget = clearTarget;
  call.clearDepth = clearDepth;
  call.clearColor = argb;
  calls.push_back(call);
}

void HeadlessGraphics::EndScene() {}

void HeadlessGraphics::Present() { ++presentCount; }

void HeadlessGraphics::SetZEnable(bool on) { states_.zEnable = on; }
void HeadlessGraphics::SetZWriteEnable(bool on) { states_.zWriteEnable = on; }
void HeadlessGraphics::SetAlphaBlendEnable(bool on) { states_.alphaBlendEnable = on; }
void HeadlessGraphics::SetSrcBlend(Blend blend) { states_.srcBlend = blend; }
void HeadlessGraphics::SetDestBlend(Blend blend) { states_.destBlend = blend; }
void HeadlessGraphics::SetCullMode(Cull cull) { states_.cullMode = cull; }
void HeadlessGraphics::SetLighting(bool on) { states_.lighting = on; }
void HeadlessGraphics::SetLight(const DirectionalLight& value) { light = value; }
void HeadlessGraphics::SetMaterial(const Material& material) { material_ = material; }
void HeadlessGraphics::SetTexture(TextureId texture) { texture_ = texture; }

void HeadlessGraphics::SetTransform(TransformKind kind, const Matrix& matrix) {
  switch (kind) {
    case TransformKind::World: world_ = matrix; break;
    case TransformKind::View: view_ = matrix; break;
    case TransformKind::Projection: projection_ = matrix; break;
  }
}

void HeadlessGraphics::DrawQuadFan(const SignVertex vertices[4]) {
  DrawCall call = Base(DrawCall::Kind::Quad);
  for (int i = 0; i < 4; ++i) call.quad[i] = vertices[i];
  calls.push_back(call);
}

// Selecting a target resets the viewport, even when the target is unchanged, so SetViewport has to
// come after it.
void HeadlessGraphics::SetRenderTarget(RenderTarget target) {
  target_ = target;
  viewport = Viewport{};
  if (target == RenderTarget::Scene) {
    viewport.width = kSceneTargetWidth;
    viewport.height = kSceneTargetHeight;
  }
}

void HeadlessGraphics::SetViewport(const Viewport& value) { viewport = value; }

TextureId HeadlessGraphics::CreateTexture(const Image& image) {
  textures_.push_back(TextureSlot{image.width, image.height, true});
  return static_cast<TextureId>(textures_.size());
}

void HeadlessGraphics::ReleaseTexture(TextureId texture) {
  // The scene target can't be released; LiveTextureCount relies on that when it subtracts one.
  if (texture == kNoTexture || texture > textures_.size() || texture == sceneTexture_) return;
  textures_[texture - 1].live = false;
}

MeshId HeadlessGraphics::CreateMesh(const MeshData& mesh) {
  meshes_.push_back(MeshSlot{mesh, true});
  return static_cast<MeshId>(meshes_.size());
}

// The id is recorded unchecked, so a draw with a released mesh still shows up in calls.
void HeadlessGraphics::DrawMeshSubset(MeshId mesh, int subset) {
  DrawCall call = Base(DrawCall::Kind::MeshSubset);
  call.mesh = mesh;
  call.subset = subset;
  calls.push_back(call);
}

void HeadlessGraphics::ReleaseMesh(MeshId mesh) {
  if (mesh == kNoMesh || mesh > meshes_.size()) return;
  meshes_[mesh - 1].live = false;
  // Frees the geometry at once; the slot itself stays to hold the numbering.
  meshes_[mesh - 1].data = MeshData{};
}

// Render states set between SpriteBegin and SpriteEnd are undone at the end, but transforms,
// texture and material are not. There is one save slot, so pairs can't nest: a second SpriteBegin
// would overwrite the first save.
void HeadlessGraphics::SpriteBegin() {
  inSprite = true;
  savedStates_ = states_;
  spriteTransform_ = MatrixIdentity();
}

void HeadlessGraphics::SpriteSetTransform(const Matrix& transform) { spriteTransform_ = transform; }

void HeadlessGraphics::SpriteDraw(TextureId texture, const TexelRect& source, const Vec3& center,
                                  std::uint32_t argb) {
  DrawCall call = Base(DrawCall::Kind::Sprite);
  // The sprite's texture replaces the bound one in this record only; texture_ keeps its value for
  // later draws.
  call.texture = texture;
  call.source = source;
  call.center = center;
  call.color = argb;
  calls.push_back(call);
}

// Needs a SpriteBegin before it, since it restores whatever was saved last. The last sprite
// transform is not reset here and appears in later records until the next SpriteBegin.
void HeadlessGraphics::SpriteEnd() {
  inSprite = false;
  states_ = savedStates_;
}
