#include "platform/sdl/gl_graphics.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

constexpr GLuint kPositionAttribute = 0;
constexpr GLuint kNormalAttribute = 1;
constexpr GLuint kColorAttribute = 2;
constexpr GLuint kTexCoordAttribute = 3;
constexpr GLint kQuadStreamVertices = 4 * 4096;

// Clip depth arrives as 0..w; GL clips at -w..w, so it is folded there.
constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aTexCoord;
uniform mat4 uWorldViewProjection;
uniform mat3 uNormalMatrix;
uniform bool uLighting;
uniform bool uVertexDiffuse;
uniform vec4 uMaterialDiffuse;
uniform vec4 uMaterialEmissive;
uniform vec4 uLightDiffuse;
uniform vec3 uLightDirection;
out vec4 vColor;
out vec2 vTexCoord;
void main() {
  vec4 clip = uWorldViewProjection * vec4(aPosition, 1.0);
  gl_Position = vec4(clip.x, clip.y, 2.0 * clip.z - clip.w, clip.w);
  if (uLighting) {
    vec4 diffuse = uVertexDiffuse ? aColor : uMaterialDiffuse;
    float lambert = max(dot(uNormalMatrix * aNormal, -uLightDirection), 0.0);
    vColor = vec4(clamp(uMaterialEmissive.rgb + uLightDiffuse.rgb * diffuse.rgb * lambert,
                        0.0, 1.0),
                  diffuse.a);
  } else {
    vColor = aColor;
  }
  vTexCoord = aTexCoord;
}
)";

constexpr const char* kFragmentShader = R"(#version 330 core
in vec4 vColor;
in vec2 vTexCoord;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vTexCoord) * vColor; }
)";

GLuint CompileShader(GLenum kind, const char* source) {
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

GLenum BlendFactor(Blend blend) {
  switch (blend) {
    case Blend::One: return GL_ONE;
    case Blend::SrcAlpha: return GL_SRC_ALPHA;
    case Blend::InvSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
  }
  return GL_ONE;
}

// The inverse transpose of the upper 3 x 3, as fixed-function lighting
// transforms normals (not renormalised); a singular matrix is used as it is.
void NormalMatrix(const Matrix& world, float out[9]) {
  const auto& m = world.m;
  const float c00 = m[1][1] * m[2][2] - m[1][2] * m[2][1];
  const float c01 = m[1][2] * m[2][0] - m[1][0] * m[2][2];
  const float c02 = m[1][0] * m[2][1] - m[1][1] * m[2][0];
  const float det = m[0][0] * c00 + m[0][1] * c01 + m[0][2] * c02;
  if (std::fabs(det) < 1e-12f) {
    // GL column r holds row r of M: n' = n x M.
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) out[r * 3 + c] = m[r][c];
    return;
  }
  const float inv = 1.0f / det;
  // The cofactors over the determinant are the inverse transpose A; GL column
  // r holds row r of A, so the shader's matrix times n gives n x A.
  float cof[3][3];
  cof[0][0] = c00;
  cof[0][1] = c01;
  cof[0][2] = c02;
  cof[1][0] = m[0][2] * m[2][1] - m[0][1] * m[2][2];
  cof[1][1] = m[0][0] * m[2][2] - m[0][2] * m[2][0];
  cof[1][2] = m[0][1] * m[2][0] - m[0][0] * m[2][1];
  cof[2][0] = m[0][1] * m[1][2] - m[0][2] * m[1][1];
  cof[2][1] = m[0][2] * m[1][0] - m[0][0] * m[1][2];
  cof[2][2] = m[0][0] * m[1][1] - m[0][1] * m[1][0];
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) out[r * 3 + c] = cof[r][c] * inv;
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
  const auto stride = static_cast<GLsizei>(sizeof(SignVertex));
  glEnableVertexAttribArray(kPositionAttribute);
  glVertexAttribPointer(kPositionAttribute, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(SignVertex, x)));
  // ARGB in a little-endian word is the byte order B, G, R, A.
  glEnableVertexAttribArray(kColorAttribute);
  glVertexAttribPointer(kColorAttribute, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<const void*>(offsetof(SignVertex, color)));
  glEnableVertexAttribArray(kTexCoordAttribute);
  glVertexAttribPointer(kTexCoordAttribute, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(SignVertex, u)));
}

}  // namespace

GlGraphics::GlGraphics(SDL_Window* window) : window_(window) {
  world_ = MatrixIdentity();
  view_ = MatrixIdentity();
  projection_ = MatrixIdentity();
  spriteTransform_ = MatrixIdentity();
  if (!CreateProgram() || !CreateTargets()) return;
  CreateQuadStream();
  CreateWhiteTexture();

  glGenSamplers(1, &repeatSampler_);
  glGenSamplers(1, &clampSampler_);
  for (const GLuint sampler : {repeatSampler_, clampSampler_}) {
    glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  }
  glSamplerParameteri(repeatSampler_, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glSamplerParameteri(repeatSampler_, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glSamplerParameteri(clampSampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glSamplerParameteri(clampSampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

  glUseProgram(program_);
  glUniform1i(uniforms_.texture, 0);
  glActiveTexture(GL_TEXTURE0);
  glDisable(GL_DITHER);
  glDepthFunc(GL_LEQUAL);  // equal depth passes: a second pass over the same faces shows
  SetRenderTarget(RenderTarget::BackBuffer);
  ready_ = glGetError() == GL_NO_ERROR;
}

GlGraphics::~GlGraphics() {
  for (TextureSlot& slot : textures_) {
    if (slot.live) glDeleteTextures(1, &slot.name);
  }
  for (MeshSlot& slot : meshes_) {
    if (!slot.live) continue;
    glDeleteVertexArrays(1, &slot.vertexArray);
    glDeleteBuffers(1, &slot.vertexBuffer);
    glDeleteBuffers(1, &slot.indexBuffer);
  }
  for (Target* target : {&backBuffer_, &scene_}) {
    glDeleteFramebuffers(1, &target->framebuffer);
    glDeleteRenderbuffers(1, &target->depthBuffer);
  }
  glDeleteRenderbuffers(1, &backBuffer_.colorBuffer);  // the scene's is a texture slot
  glDeleteTextures(1, &whiteTexture_);
  glDeleteSamplers(1, &repeatSampler_);
  glDeleteSamplers(1, &clampSampler_);
  glDeleteVertexArrays(1, &quadArray_);
  glDeleteBuffers(1, &quadBuffer_);
  glDeleteProgram(program_);
}

bool GlGraphics::CreateProgram() {
  const GLuint vertex = CompileShader(GL_VERTEX_SHADER, kVertexShader);
  const GLuint fragment = CompileShader(GL_FRAGMENT_SHADER, kFragmentShader);
  if (vertex == 0 || fragment == 0) {
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    return false;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, vertex);
  glAttachShader(program_, fragment);
  glLinkProgram(program_);
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) return false;
  uniforms_.worldViewProjection = glGetUniformLocation(program_, "uWorldViewProjection");
  uniforms_.normalMatrix = glGetUniformLocation(program_, "uNormalMatrix");
  uniforms_.lighting = glGetUniformLocation(program_, "uLighting");
  uniforms_.vertexDiffuse = glGetUniformLocation(program_, "uVertexDiffuse");
  uniforms_.materialDiffuse = glGetUniformLocation(program_, "uMaterialDiffuse");
  uniforms_.materialEmissive = glGetUniformLocation(program_, "uMaterialEmissive");
  uniforms_.lightDiffuse = glGetUniformLocation(program_, "uLightDiffuse");
  uniforms_.lightDirection = glGetUniformLocation(program_, "uLightDirection");
  uniforms_.texture = glGetUniformLocation(program_, "uTexture");
  return true;
}

bool GlGraphics::CreateTargets() {
  // The back buffer: a fixed 640 x 480 picture, stretched to the window by Present.
  backBuffer_.width = kBackBufferWidth;
  backBuffer_.height = kBackBufferHeight;
  glGenRenderbuffers(1, &backBuffer_.colorBuffer);
  glBindRenderbuffer(GL_RENDERBUFFER, backBuffer_.colorBuffer);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, backBuffer_.width, backBuffer_.height);

  // The scene target: a texture the sprite can draw.
  scene_.width = kSceneTargetWidth;
  scene_.height = kSceneTargetHeight;
  glGenTextures(1, &scene_.colorBuffer);
  glBindTexture(GL_TEXTURE_2D, scene_.colorBuffer);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, scene_.width, scene_.height, 0, GL_RGBA,
               GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  textures_.push_back(TextureSlot{scene_.colorBuffer, scene_.width, scene_.height, true, true});
  sceneTexture_ = static_cast<TextureId>(textures_.size());

  bool complete = true;
  for (Target* target : {&backBuffer_, &scene_}) {
    glGenRenderbuffers(1, &target->depthBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, target->depthBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, target->width, target->height);
    glGenFramebuffers(1, &target->framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer);
    if (target == &backBuffer_) {
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                target->colorBuffer);
    } else {
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                             target->colorBuffer, 0);
    }
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                              target->depthBuffer);
    complete = complete && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  return complete;
}

void GlGraphics::CreateQuadStream() {
  glGenVertexArrays(1, &quadArray_);
  glBindVertexArray(quadArray_);
  glGenBuffers(1, &quadBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, quadBuffer_);
  glBufferData(GL_ARRAY_BUFFER, kQuadStreamVertices * sizeof(SignVertex), nullptr,
               GL_STREAM_DRAW);
  SetQuadLayout();
  glBindVertexArray(0);
}

void GlGraphics::CreateWhiteTexture() {
  const std::uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &whiteTexture_);
  glBindTexture(GL_TEXTURE_2D, whiteTexture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
}

const GlGraphics::Target& GlGraphics::CurrentTarget() const {
  return target_ == RenderTarget::Scene ? scene_ : backBuffer_;
}

const GlGraphics::TextureSlot* GlGraphics::FindTexture(TextureId texture) const {
  if (texture == kNoTexture || texture > textures_.size()) return nullptr;
  const TextureSlot& slot = textures_[texture - 1];
  return slot.live ? &slot : nullptr;
}

void GlGraphics::ApplyViewport() {
  const Target& target = CurrentTarget();
  // Viewports count rows from the top; GL counts them from the bottom.
  const int glY = target.height - viewport_.y - viewport_.height;
  glViewport(viewport_.x, glY, viewport_.width, viewport_.height);
  glScissor(viewport_.x, glY, viewport_.width, viewport_.height);
  glDepthRange(viewport_.minZ, viewport_.maxZ);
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

void GlGraphics::BindTexture(TextureId texture, GLuint sampler) {
  const TextureSlot* slot = FindTexture(texture);
  glBindTexture(GL_TEXTURE_2D, slot != nullptr ? slot->name : whiteTexture_);
  glBindSampler(0, sampler);
}

void GlGraphics::SetShading(const Matrix& worldViewProjection, const Matrix& world, bool lighting,
                            bool vertexDiffuse) {
  glUniformMatrix4fv(uniforms_.worldViewProjection, 1, GL_FALSE, &worldViewProjection.m[0][0]);
  glUniform1i(uniforms_.lighting, lighting ? 1 : 0);
  if (!lighting) return;
  float normal[9];
  NormalMatrix(world, normal);
  glUniformMatrix3fv(uniforms_.normalMatrix, 1, GL_FALSE, normal);
  glUniform1i(uniforms_.vertexDiffuse, vertexDiffuse ? 1 : 0);
  const ColorValue& d = material_.diffuse;
  const ColorValue& e = material_.emissive;
  const ColorValue& l = light_.diffuse;
  glUniform4f(uniforms_.materialDiffuse, d.r, d.g, d.b, d.a);
  glUniform4f(uniforms_.materialEmissive, e.r, e.g, e.b, e.a);
  glUniform4f(uniforms_.lightDiffuse, l.r, l.g, l.b, l.a);
  glUniform3f(uniforms_.lightDirection, light_.direction.x, light_.direction.y,
              light_.direction.z);
}

void GlGraphics::SetLight(const DirectionalLight& light) {
  light_ = light;
  light_.direction = Vec3Normalize(light.direction);
}

void GlGraphics::SetTransform(TransformKind kind, const Matrix& matrix) {
  switch (kind) {
    case TransformKind::World: world_ = matrix; break;
    case TransformKind::View: view_ = matrix; break;
    case TransformKind::Projection: projection_ = matrix; break;
  }
}

void GlGraphics::Clear(bool clearTarget, bool clearDepth, std::uint32_t argb, float depth) {
  if (!ready_ || (!clearTarget && !clearDepth)) return;
  float color[4];
  ColorFromArgb(argb, color);
  glClearColor(color[0], color[1], color[2], color[3]);
  glClearDepth(depth);
  // A clear fills the viewport whatever the depth-write state says.
  glDepthMask(GL_TRUE);
  appliedValid_ = false;
  glEnable(GL_SCISSOR_TEST);
  glClear((clearTarget ? GL_COLOR_BUFFER_BIT : 0u) | (clearDepth ? GL_DEPTH_BUFFER_BIT : 0u));
  glDisable(GL_SCISSOR_TEST);
}

bool GlGraphics::Present() {
  if (!ready_) return true;
  if (window_ != nullptr) {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, backBuffer_.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, backBuffer_.width, backBuffer_.height, 0, 0, width, height,
                      GL_COLOR_BUFFER_BIT, GL_LINEAR);
    SDL_GL_SwapWindow(window_);
    glBindFramebuffer(GL_FRAMEBUFFER, CurrentTarget().framebuffer);
  }
  // Start the next frame's quads at the front of a fresh buffer.
  glBindBuffer(GL_ARRAY_BUFFER, quadBuffer_);
  glBufferData(GL_ARRAY_BUFFER, kQuadStreamVertices * sizeof(SignVertex), nullptr,
               GL_STREAM_DRAW);
  quadBufferNext_ = 0;
  return true;
}

void GlGraphics::SetRenderTarget(RenderTarget target) {
  target_ = target;
  const Target& current = CurrentTarget();
  glBindFramebuffer(GL_FRAMEBUFFER, current.framebuffer);
  viewport_ = Viewport{};
  viewport_.width = current.width;
  viewport_.height = current.height;
  ApplyViewport();
}

void GlGraphics::SetViewport(const Viewport& viewport) {
  const Target& target = CurrentTarget();
  // Kept inside the target, as a viewport larger than its surface is refused.
  if (viewport.width <= 0 || viewport.height <= 0 || viewport.x < 0 || viewport.y < 0 ||
      viewport.x + viewport.width > target.width || viewport.y + viewport.height > target.height) {
    return;
  }
  viewport_ = viewport;
  ApplyViewport();
}

void GlGraphics::StreamQuad(const SignVertex vertices[4]) {
  glBindVertexArray(quadArray_);
  glBindBuffer(GL_ARRAY_BUFFER, quadBuffer_);
  if (quadBufferNext_ + 4 > kQuadStreamVertices) {
    glBufferData(GL_ARRAY_BUFFER, kQuadStreamVertices * sizeof(SignVertex), nullptr,
                 GL_STREAM_DRAW);
    quadBufferNext_ = 0;
  }
  glBufferSubData(GL_ARRAY_BUFFER, quadBufferNext_ * sizeof(SignVertex), 4 * sizeof(SignVertex),
                  vertices);
  // Quads carry no normal: lit, they get only their emissive colour.
  glVertexAttrib3f(kNormalAttribute, 0.0f, 0.0f, 0.0f);
  glDrawArrays(GL_TRIANGLE_FAN, quadBufferNext_, 4);
  quadBufferNext_ += 4;
}

void GlGraphics::DrawQuadFan(const SignVertex vertices[4]) {
  if (!ready_) return;
  ApplyRenderStates(states_);
  BindTexture(texture_, repeatSampler_);
  SetShading(world_ * view_ * projection_, world_, states_.lighting, true);
  StreamQuad(vertices);
}

TextureId GlGraphics::CreateTexture(const Image& image) {
  if (!ready_ || image.width <= 0 || image.height <= 0 ||
      image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
    return kNoTexture;
  }
  TextureSlot slot;
  slot.width = image.width;
  slot.height = image.height;
  slot.live = true;
  glGenTextures(1, &slot.name);
  glBindTexture(GL_TEXTURE_2D, slot.name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Row 0 of the image goes to t = 0, so a texture coordinate's v counts from the top.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA,
               GL_UNSIGNED_BYTE, image.rgba.data());
  if (image.mipLevels == 1) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  } else {
    glGenerateMipmap(GL_TEXTURE_2D);
  }
  for (std::size_t i = 0; i < textures_.size(); ++i) {
    if (!textures_[i].live) {
      textures_[i] = slot;
      return static_cast<TextureId>(i + 1);
    }
  }
  textures_.push_back(slot);
  return static_cast<TextureId>(textures_.size());
}

void GlGraphics::ReleaseTexture(TextureId texture) {
  if (texture == sceneTexture_ || FindTexture(texture) == nullptr) return;
  TextureSlot& slot = textures_[texture - 1];
  glDeleteTextures(1, &slot.name);
  slot = TextureSlot{};
}

MeshId GlGraphics::CreateMesh(const MeshData& mesh) {
  if (!ready_ || mesh.positions.empty() || mesh.indices.empty()) return kNoMesh;
  struct Vertex {
    float position[3];
    float normal[3];
    float texCoord[2];
  };
  std::vector<Vertex> vertices(mesh.positions.size());
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const Vec3& p = mesh.positions[i];
    const Vec3 n = i < mesh.normals.size() ? mesh.normals[i] : Vec3{};
    const float u = 2 * i + 1 < mesh.texCoords.size() ? mesh.texCoords[2 * i] : 0.0f;
    const float v = 2 * i + 1 < mesh.texCoords.size() ? mesh.texCoords[2 * i + 1] : 0.0f;
    vertices[i] = Vertex{{p.x, p.y, p.z}, {n.x, n.y, n.z}, {u, v}};
  }
  // An index past the vertices would read outside the buffer: it becomes vertex 0.
  std::vector<std::uint32_t> indices(mesh.indices);
  for (std::uint32_t& index : indices) {
    if (index >= vertices.size()) index = 0;
  }

  MeshSlot slot;
  slot.live = true;
  slot.subsets = mesh.subsets;
  for (MeshSubset& subset : slot.subsets) {
    if (subset.firstIndex > indices.size()) {
      subset.firstIndex = 0;
      subset.indexCount = 0;
    }
    subset.indexCount = std::min<std::uint32_t>(
        subset.indexCount, static_cast<std::uint32_t>(indices.size()) - subset.firstIndex);
  }
  glGenVertexArrays(1, &slot.vertexArray);
  glBindVertexArray(slot.vertexArray);
  glGenBuffers(1, &slot.vertexBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, slot.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, vertices.size() * sizeof(Vertex), vertices.data(),
               GL_STATIC_DRAW);
  glGenBuffers(1, &slot.indexBuffer);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, slot.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(std::uint32_t), indices.data(),
               GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(kPositionAttribute);
  glVertexAttribPointer(kPositionAttribute, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(kNormalAttribute);
  glVertexAttribPointer(kNormalAttribute, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(kTexCoordAttribute);
  glVertexAttribPointer(kTexCoordAttribute, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, texCoord)));
  glBindVertexArray(0);

  for (std::size_t i = 0; i < meshes_.size(); ++i) {
    if (!meshes_[i].live) {
      meshes_[i] = std::move(slot);
      return static_cast<MeshId>(i + 1);
    }
  }
  meshes_.push_back(std::move(slot));
  return static_cast<MeshId>(meshes_.size());
}

void GlGraphics::DrawMeshSubset(MeshId mesh, int subset) {
  if (!ready_ || mesh == kNoMesh || mesh > meshes_.size()) return;
  const MeshSlot& slot = meshes_[mesh - 1];
  if (!slot.live || subset < 0 || static_cast<std::size_t>(subset) >= slot.subsets.size()) return;
  const MeshSubset& part = slot.subsets[static_cast<std::size_t>(subset)];
  if (part.indexCount == 0) return;
  ApplyRenderStates(states_);
  BindTexture(texture_, repeatSampler_);
  SetShading(world_ * view_ * projection_, world_, states_.lighting, false);
  glBindVertexArray(slot.vertexArray);
  // Meshes have no vertex colour: unlit they are white.
  glVertexAttrib4f(kColorAttribute, 1.0f, 1.0f, 1.0f, 1.0f);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(part.indexCount), GL_UNSIGNED_INT,
                 reinterpret_cast<const void*>(part.firstIndex * sizeof(std::uint32_t)));
}

void GlGraphics::ReleaseMesh(MeshId mesh) {
  if (mesh == kNoMesh || mesh > meshes_.size() || !meshes_[mesh - 1].live) return;
  MeshSlot& slot = meshes_[mesh - 1];
  glDeleteVertexArrays(1, &slot.vertexArray);
  glDeleteBuffers(1, &slot.vertexBuffer);
  glDeleteBuffers(1, &slot.indexBuffer);
  slot = MeshSlot{};
}

void GlGraphics::SpriteBegin() {
  if (!inSprite_) spriteSaved_ = states_;
  inSprite_ = true;
  spriteTransform_ = MatrixIdentity();
}

void GlGraphics::SpriteDraw(TextureId texture, const TexelRect& source, const Vec3& center,
                            std::uint32_t argb) {
  const TextureSlot* slot = FindTexture(texture);
  if (!ready_ || slot == nullptr) return;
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
  ApplyRenderStates(sprite);
  BindTexture(texture, clampSampler_);
  SetShading(spriteTransform_ * PixelToClip(viewport_.width, viewport_.height), MatrixIdentity(),
             false, false);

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
  StreamQuad(quad);
}

void GlGraphics::SpriteEnd() {
  if (!inSprite_) return;
  inSprite_ = false;
  states_ = spriteSaved_;
}

bool GlGraphics::ReadBackBuffer(Image& out) {
  if (!ready_) return false;
  out.width = backBuffer_.width;
  out.height = backBuffer_.height;
  out.rgba.assign(static_cast<std::size_t>(out.width) * out.height * 4, 0);
  std::vector<std::uint8_t> bottomUp(out.rgba.size());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, backBuffer_.framebuffer);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, out.width, out.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, CurrentTarget().framebuffer);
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
