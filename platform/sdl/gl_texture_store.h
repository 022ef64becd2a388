#pragma once
// The device's pictures as GL textures, by id. Identical pictures share one
// GL texture; grey and white pictures keep fewer channels.
#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

#include "platform/graphics_types.h"
#include "platform/image.h"
#include "platform/sdl/clear_texels.h"

struct TextureSlot {
  GLuint name = 0;
  int width = 0;
  int height = 0;
  bool rowsBottomUp = false;  // drawn into by GL: row 0 is the picture's bottom
  bool live = false;
  bool opaque = false;    // every texel's alpha is 255
  bool oneLevel = false;  // no mip chain: sampled without mip filtering
  bool ownsName = true;   // false: a render target's, deleted with it
  // Identical pictures share one GL texture: same size, levels and bytes.
  std::uint64_t contentKey = 0;
  ClearTexelMap clear;  // for pictures of one level with clear parts
};

class GlTextureStore {
 public:
  GlTextureStore() = default;
  ~GlTextureStore();  // needs the context still current
  GlTextureStore(const GlTextureStore&) = delete;
  GlTextureStore& operator=(const GlTextureStore&) = delete;

  // A slot for a render target's colour, drawn into by GL; its GL name comes
  // with the target's storage (SetName) and stays the target's to delete.
  TextureId AddTargetSlot(int width, int height);
  void SetName(TextureId texture, GLuint name);
  // A target slot's new size, its storage made again (or not yet).
  void SetTargetSize(TextureId texture, int width, int height);

  // kNoTexture for a picture whose bytes do not match its size. A new GL
  // texture is left bound, and `boundTexture` says so.
  TextureId Create(const Image& image, GLuint& boundTexture);
  // Lets the id go; the GL texture goes with the last id sharing it (and
  // `boundTexture` forgets it).
  void Release(TextureId texture, GLuint& boundTexture);
  // Null for no texture, or one released.
  const TextureSlot* Find(TextureId texture) const;

 private:
  std::vector<TextureSlot> textures_;  // index = id - 1
};
