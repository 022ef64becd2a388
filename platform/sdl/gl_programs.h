#pragma once
// The device's two shader programs (untextured and textured), made from the
// program cache file where it holds them, and what their uniforms hold.
#include <epoxy/gl.h>

#include <cstdint>
#include <string>

// Where the vertex layouts put each attribute; the shader gets the same numbers.
namespace gl_attribute {
constexpr GLuint kPosition = 0;
constexpr GLuint kNormal = 1;
constexpr GLuint kColor = 2;
constexpr GLuint kTexCoord = 3;
constexpr GLuint kRecord = 4;
constexpr GLuint kSubset = 5;
}  // namespace gl_attribute
// The texture unit the draw records are read from; pictures use unit 0.
constexpr GLint kRecordUnit = 1;

class GlPrograms {
 public:
  // Untextured draws go through a program that samples nothing.
  static constexpr int kColour = 0;
  static constexpr int kTextured = 1;
  static constexpr int kKinds = 2;

  GlPrograms() = default;
  ~GlPrograms() { Delete(); }
  GlPrograms(const GlPrograms&) = delete;
  GlPrograms& operator=(const GlPrograms&) = delete;

  // Needs a current context. cacheFile: where the linked programs are kept
  // between starts (see gl_program_cache.h); empty: compiled every time.
  // Leaves the colour program in use. False when they cannot be made.
  bool Create(const std::string& cacheFile);
  bool FromCache() const { return fromCache_; }

  // Takes up a kind's program and brings its lighting switch up to date.
  void Use(int kind, bool lit);
  // The draw's numbers for the program in use: its first record, the first
  // subset of an instance and subsets per instance.
  void SetDraw(GLint base, GLint firstSubset, GLint subsetsPerInstance);

 private:
  struct Uniforms {
    GLint lighting = -1;
    GLint draw = -1;
    GLint texture = -1;  // the textured program's alone
    GLint records = -1;
  };
  // What a program's uniforms hold, so that nothing unchanged is sent again.
  struct SentUniforms {
    int lighting = -1;
    GLint draw[3] = {-1, -1, -1};
  };

  bool Compile(bool retrievable);
  void Delete();
  static bool BinariesWork(const std::string& cacheFile);
  static std::uint64_t Key();
  bool LoadCached(const std::string& cacheFile, std::uint64_t key);
  void Save(const std::string& cacheFile, std::uint64_t key);

  GLuint programs_[kKinds] = {};
  Uniforms uniforms_[kKinds];
  SentUniforms sent_[kKinds];
  int used_ = kColour;
  bool fromCache_ = false;
};
