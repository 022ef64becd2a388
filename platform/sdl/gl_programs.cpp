#include "platform/sdl/gl_programs.h"

#include <string_view>
#include <utility>
#include <vector>

#include "platform/sdl/gl_program_cache.h"
#include "platform/sdl/gl_recorded_frame.h"

namespace {

using gl_attribute::kColor;
using gl_attribute::kNormal;
using gl_attribute::kPosition;
using gl_attribute::kRecord;
using gl_attribute::kSubset;
using gl_attribute::kTexCoord;

// The numbers the shader shares with this file come first, from here.
std::string ShaderPrelude() {
  std::string prelude = "#version 330 core\n";
  const std::pair<const char*, int> numbers[] = {
      {"POSITION_ATTRIBUTE", static_cast<int>(kPosition)},
      {"NORMAL_ATTRIBUTE", static_cast<int>(kNormal)},
      {"COLOR_ATTRIBUTE", static_cast<int>(kColor)},
      {"TEXCOORD_ATTRIBUTE", static_cast<int>(kTexCoord)},
      {"RECORD_ATTRIBUTE", static_cast<int>(kRecord)},
      {"SUBSET_ATTRIBUTE", static_cast<int>(kSubset)},
      {"RECORD_TEXELS", kRecordTexels},
  };
  for (const auto& [name, value] : numbers) {
    prelude += "#define ";
    prelude += name;
    prelude += ' ';
    prelude += std::to_string(value);
    prelude += '\n';
  }
  return prelude;
}

// Clip depth arrives as 0..w; GL clips at -w..w, so it is folded there.
// Each draw's transform and lit material come from the record buffer: a quad
// names its record per vertex, a mesh draw gives the first record and the
// shape of its instances (subsets per instance, each vertex its subset).
// The light is folded into each record on the CPU (its direction brought
// into the object's frame, its colour times the diffuse colour), so a vertex
// does one dot product instead of a matrix product and three fetches.
constexpr const char* kVertexShaderBody = R"(
layout(location = POSITION_ATTRIBUTE) in vec3 aPosition;
layout(location = NORMAL_ATTRIBUTE) in vec3 aNormal;
layout(location = COLOR_ATTRIBUTE) in vec4 aColor;
layout(location = TEXCOORD_ATTRIBUTE) in vec2 aTexCoord;
layout(location = RECORD_ATTRIBUTE) in int aRecord;
layout(location = SUBSET_ATTRIBUTE) in int aSubset;
uniform samplerBuffer uRecords;
uniform ivec3 uDraw;
uniform bool uLighting;
out vec4 vColor;
out vec2 vTexCoord;
void main() {
  int r = RECORD_TEXELS * (uDraw.x + gl_InstanceID * uDraw.z + aSubset - uDraw.y + aRecord);
  mat4 worldViewProjection = mat4(texelFetch(uRecords, r), texelFetch(uRecords, r + 1),
                                  texelFetch(uRecords, r + 2), texelFetch(uRecords, r + 3));
  vec4 clip = worldViewProjection * vec4(aPosition, 1.0);
  gl_Position = vec4(clip.x, clip.y, 2.0 * clip.z - clip.w, clip.w);
  if (uLighting) {
    vec3 towardLight = texelFetch(uRecords, r + 4).xyz;
    vec4 litDiffuse = texelFetch(uRecords, r + 5);
    vec3 emissive = texelFetch(uRecords, r + 6).rgb;
    float lambert = max(dot(aNormal, towardLight), 0.0);
    vColor = vec4(clamp(emissive + aColor.rgb * litDiffuse.rgb * lambert, 0.0, 1.0),
                  aColor.a * litDiffuse.a);
  } else {
    vColor = aColor;
  }
  vTexCoord = aTexCoord;
}
)";

// One program per kind of draw, not a choice inside one: the software
// renderer runs both sides of a choice, so every untextured pixel would pay
// for a filtered sample it throws away.
constexpr const char* kColourFragmentBody = R"(
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";
constexpr const char* kTexturedFragmentBody = R"(
in vec4 vColor;
in vec2 vTexCoord;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vTexCoord) * vColor; }
)";
// The whole sources: the vertex shader, then one fragment shader per program kind.
struct ShaderSources {
  std::string vertex;
  std::string fragments[2];
};

ShaderSources MakeShaderSources() {
  const std::string prelude = ShaderPrelude();
  return ShaderSources{prelude + kVertexShaderBody,
                       {prelude + kColourFragmentBody, prelude + kTexturedFragmentBody}};
}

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

}  // namespace

// The driver's binary of the linked program, where it can give one back.
bool GlPrograms::BinariesWork(const std::string& cacheFile) {
  if (cacheFile.empty()) return false;
  if (epoxy_gl_version() < 41 && !epoxy_has_gl_extension("GL_ARB_get_program_binary")) return false;
  GLint formats = 0;
  glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
  return formats > 0;
}

std::uint64_t GlPrograms::Key() {
  const auto text = [](GLenum name) {
    const auto* value = reinterpret_cast<const char*>(glGetString(name));
    return std::string_view(value != nullptr ? value : "");
  };
  const ShaderSources sources = MakeShaderSources();
  return ProgramCacheKey({sources.vertex, sources.fragments[0], sources.fragments[1],
                          text(GL_VENDOR), text(GL_RENDERER), text(GL_VERSION)});
}

// A driver that no longer takes the binaries (updated, or another one) fails
// the link, and the programs are compiled as if there were no file.
bool GlPrograms::LoadCached(const std::string& cacheFile, std::uint64_t key) {
  std::vector<ProgramBinary> binaries;
  if (!ReadProgramCache(cacheFile, key, binaries) || binaries.size() != kKinds) return false;
  bool ok = true;
  for (int kind = 0; kind < kKinds && ok; ++kind) {
    programs_[kind] = glCreateProgram();
    const ProgramBinary& binary = binaries[static_cast<std::size_t>(kind)];
    glProgramBinary(programs_[kind], binary.format, binary.bytes.data(),
                    static_cast<GLsizei>(binary.bytes.size()));
    GLint linked = GL_FALSE;
    glGetProgramiv(programs_[kind], GL_LINK_STATUS, &linked);
    ok = linked == GL_TRUE;
  }
  if (ok) return true;
  Delete();
  for (int i = 0; i < 8 && glGetError() != GL_NO_ERROR; ++i) {
  }
  return false;
}

void GlPrograms::Delete() {
  for (GLuint& program : programs_) {
    glDeleteProgram(program);
    program = 0;
  }
}

void GlPrograms::Save(const std::string& cacheFile, std::uint64_t key) {
  std::vector<ProgramBinary> binaries(kKinds);
  for (int kind = 0; kind < kKinds; ++kind) {
    GLint length = 0;
    glGetProgramiv(programs_[kind], GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0) return;
    ProgramBinary& binary = binaries[static_cast<std::size_t>(kind)];
    binary.bytes.resize(static_cast<std::size_t>(length));
    GLenum format = 0;
    GLsizei written = 0;
    glGetProgramBinary(programs_[kind], length, &written, &format, binary.bytes.data());
    if (written <= 0) return;
    binary.bytes.resize(static_cast<std::size_t>(written));
    binary.format = format;
  }
  WriteProgramCache(cacheFile, key, binaries);
}

bool GlPrograms::Create(const std::string& cacheFile) {
  const bool cached = BinariesWork(cacheFile);
  const std::uint64_t key = cached ? Key() : 0;
  fromCache_ = cached && LoadCached(cacheFile, key);
  if (!fromCache_ && !Compile(!cacheFile.empty())) return false;
  if (cached && !fromCache_) Save(cacheFile, key);
  for (int kind = 0; kind < kKinds; ++kind) {
    Uniforms& uniforms = uniforms_[kind];
    uniforms.lighting = glGetUniformLocation(programs_[kind], "uLighting");
    uniforms.draw = glGetUniformLocation(programs_[kind], "uDraw");
    uniforms.texture = glGetUniformLocation(programs_[kind], "uTexture");
    uniforms.records = glGetUniformLocation(programs_[kind], "uRecords");
    glUseProgram(programs_[kind]);
    if (uniforms.texture >= 0) glUniform1i(uniforms.texture, 0);
    glUniform1i(uniforms.records, kRecordUnit);
  }
  used_ = kColour;
  glUseProgram(programs_[used_]);
  return true;
}

bool GlPrograms::Compile(bool retrievable) {
  const ShaderSources sources = MakeShaderSources();
  const GLuint vertex = CompileShader(GL_VERTEX_SHADER, sources.vertex.c_str());
  GLuint fragments[kKinds] = {};
  bool ok = vertex != 0;
  for (int kind = 0; kind < kKinds && ok; ++kind) {
    fragments[kind] = CompileShader(GL_FRAGMENT_SHADER, sources.fragments[kind].c_str());
    ok = fragments[kind] != 0;
  }
  for (int kind = 0; kind < kKinds && ok; ++kind) {
    GLuint& program = programs_[kind];
    program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragments[kind]);
    if (retrievable) glProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
    glLinkProgram(program);
    glDetachShader(program, vertex);
    glDetachShader(program, fragments[kind]);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    ok = linked == GL_TRUE;
  }
  glDeleteShader(vertex);
  for (const GLuint fragment : fragments) glDeleteShader(fragment);
  if (!ok) Delete();
  return ok;
}

// Each program keeps its own uniforms: the lighting switch is brought up to
// date when the program is taken up, the draw's numbers at each draw.
void GlPrograms::Use(int kind, bool lit) {
  if (kind != used_) {
    glUseProgram(programs_[kind]);
    used_ = kind;
  }
  SentUniforms& sent = sent_[kind];
  const int lighting = lit ? 1 : 0;
  if (sent.lighting != lighting) {
    glUniform1i(uniforms_[kind].lighting, lighting);
    sent.lighting = lighting;
  }
}

void GlPrograms::SetDraw(GLint base, GLint firstSubset, GLint subsetsPerInstance) {
  GLint* sent = sent_[used_].draw;
  if (sent[0] == base && sent[1] == firstSubset && sent[2] == subsetsPerInstance) return;
  glUniform3i(uniforms_[used_].draw, base, firstSubset, subsetsPerInstance);
  sent[0] = base;
  sent[1] = firstSubset;
  sent[2] = subsetsPerInstance;
}

