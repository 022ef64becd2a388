/*
 * Keeps pictures as GL textures in a list of slots, an id being the slot's index plus one. Create
 * digests a picture, borrows the GL name of a live slot with the same digest and size, and
 * otherwise uploads the texels in the narrowest layout that gives them back unchanged, with a mip
 * chain unless one level is asked for. No count of sharers is kept: Release and the destructor
 * look through the slots and delete a name once no live slot holds it. Render targets have slots
 * in the same list, but Create does not share them.
 */
#include "platform/sdl/gl_texture_store.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/sdl/gl_draw_plan.h"
#include "platform/sdl/gl_mip_chain.h"

namespace {

// A 64-bit digest of a picture, its size and whether it gets a mip chain.
std::uint64_t ContentKey(const Image& image) {
  // The bytes alone cannot tell a 2 x 8 picture from a 4 x 4 one, both 64 bytes, so the size goes
  // into the seed. Of mipLevels only "1 or not" counts, since Create builds the same full chain
  // for any other value.
  const std::uint64_t seed = 0x9e3779b97f4a7c15ull ^
                             (static_cast<std::uint64_t>(image.width) << 32) ^
                             static_cast<std::uint64_t>(image.height) ^
                             (image.mipLevels == 1 ? 0x5555ull << 48 : 0);
  const auto mix = [](std::uint64_t& h, std::uint64_t word) {
    h ^= word + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
  };
  // Four lanes side by side: each word waits only for its own lane's last.
  std::uint64_t lanes[4] = {seed, seed + 1, seed + 2, seed + 3};
  const std::uint8_t* bytes = image.rgba.data();
  const std::size_t size = image.rgba.size();
  std::size_t at = 0;
  // Each pass takes 32 bytes, 8 to a lane. A 2 x 5 picture has 40: one pass, then the last 8 go
  // one by one into lane 0.
  for (; at + 32 <= size; at += 32) {
    for (int k = 0; k < 4; ++k) {
      std::uint64_t word = 0;
      std::memcpy(&word, bytes + at + 8 * k, 8);
      mix(lanes[k], word);
    }
  }
  for (; at < size; ++at) mix(lanes[0], bytes[at]);
  std::uint64_t h = lanes[0];
  for (int k = 1; k < 4; ++k) mix(h, lanes[k]);
  return h;
}

// How a picture's texels are stored: pictures whose colour is grey keep one
// colour channel, and white ones only their alpha; swizzles give back RGBA,
// so the filtered colour is the same while the texture is half or a quarter.
enum class TexelLayout { Rgba, GreyAlpha, WhiteAlpha };

// One coloured texel settles it as Rgba, even a wholly clear one; alpha plays no part in the
// choice. White is grey with every value 255, so a single 254, 254, 254 texel makes the picture
// GreyAlpha.
TexelLayout LayoutOf(const Image& image) {
  bool white = true;
  const std::uint8_t* p = image.rgba.data();
  for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
    if (p[i] != p[i + 1] || p[i] != p[i + 2]) return TexelLayout::Rgba;
    white = white && p[i] == 255;
  }
  return white ? TexelLayout::WhiteAlpha : TexelLayout::GreyAlpha;
}

// Sends one level in the layout, packing its texels into `packed` first.
void UploadLevel(TexelLayout layout, int level, int width, int height, const std::uint8_t* rgba,
                 std::vector<std::uint8_t>& packed) {
  if (layout == TexelLayout::Rgba) {
    glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 rgba);
    return;
  }
  const std::size_t texels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  const bool white = layout == TexelLayout::WhiteAlpha;
  // The levels of a chain shrink, so after level 0 this reuses the memory it already has.
  packed.resize(texels * (white ? 1 : 2));
  for (std::size_t i = 0; i < texels; ++i) {
    if (white) {
      packed[i] = rgba[4 * i + 3];
    } else {
      packed[2 * i] = rgba[4 * i];
      packed[2 * i + 1] = rgba[4 * i + 3];
    }
  }
  glTexImage2D(GL_TEXTURE_2D, level, white ? GL_R8 : GL_RG8, width, height, 0,
               white ? GL_RED : GL_RG, GL_UNSIGNED_BYTE, packed.data());
}

void SetSwizzle(TexelLayout layout) {
  if (layout == TexelLayout::Rgba) return;
  // The single stored channel is red, so for white pictures alpha is read from red; grey ones have
  // their alpha in green. This is state of the bound texture, not of a level, so one call serves
  // the whole chain.
  const GLint white[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
  const GLint grey[4] = {GL_RED, GL_RED, GL_RED, GL_GREEN};
  glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA,
                   layout == TexelLayout::WhiteAlpha ? white : grey);
}

}  // namespace

GlTextureStore::~GlTextureStore() {
  for (TextureSlot& slot : textures_) {
    if (slot.live && slot.ownsName) {
      // Shared names go once: the last slot holding one deletes it.
      const GLuint name = slot.name;
      // Marked dead before the search, or the slot would find itself and the name would never be
      // deleted.
      slot.live = false;
      const bool stillUsed = std::any_of(textures_.begin(), textures_.end(),
                                         [name](const TextureSlot& s) { return s.live && s.name == name; });
      if (!stillUsed) glDeleteTextures(1, &name);
    }
  }
}

TextureId GlTextureStore::AddTargetSlot(int width, int height) {
  TextureSlot slot;
  slot.width = width;
  slot.height = height;
  slot.rowsBottomUp = true;
  slot.live = true;
  slot.oneLevel = true;
  slot.ownsName = false;
  textures_.push_back(slot);
  return static_cast<TextureId>(textures_.size());
}

void GlTextureStore::SetName(TextureId texture, GLuint name) { textures_[texture - 1].name = name; }

void GlTextureStore::SetTargetSize(TextureId texture, int width, int height) {
  textures_[texture - 1].width = width;
  textures_[texture - 1].height = height;
}

TextureId GlTextureStore::Create(const Image& image, GLuint& boundTexture) {
  // The loops below step four bytes a texel and rely on this check. Widening first keeps the
  // product out of int: 30000 x 30000 x 4 is 3.6 billion.
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
    return kNoTexture;
  }
  TextureSlot slot;
  slot.width = image.width;
  slot.height = image.height;
  slot.live = true;
  slot.contentKey = ContentKey(image);
  slot.opaque = true;
  for (std::size_t i = 3; i < image.rgba.size() && slot.opaque; i += 4) {
    slot.opaque = image.rgba[i] == 0xffu;
  }
  // Built before the search for a twin, because the map belongs to the slot and is needed even
  // when the GL texture is shared.
  if (!slot.opaque && image.mipLevels == 1 && image.width >= kHolePixels && image.height >= kHolePixels) {
    slot.clear.Build(image);
  }
  for (const TextureSlot& other : textures_) {
    if (other.live && !other.rowsBottomUp && other.contentKey == slot.contentKey &&
        other.width == slot.width && other.height == slot.height) {
      slot.name = other.name;
      break;
    }
  }
  // GL never hands out 0 as a texture name, so 0 means no twin was found. With a twin nothing is
  // bound and boundTexture stays as it was.
  if (slot.name == 0) {
    glGenTextures(1, &slot.name);
    glBindTexture(GL_TEXTURE_2D, slot.name);
    boundTexture = slot.name;
    // Packed rows need not be a multiple of four bytes: a white level 3 texels wide has 3-byte
    // rows, which GL's default alignment of 4 would misread.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const TexelLayout layout = LayoutOf(image);
    std::vector<std::uint8_t> packed;
    // Row 0 of the image goes to t = 0, so a texture coordinate's v counts from the top.
    UploadLevel(layout, 0, image.width, image.height, image.rgba.data(), packed);
    SetSwizzle(layout);
    int levels = 1;
    if (image.mipLevels != 1) {
      // Built here rather than by the driver, whose mipmap generation compiles
      // and runs a blit per level at every start.
      MipLevel level[2];
      const std::uint8_t* above = image.rgba.data();
      int width = image.width;
      int height = image.height;
      while (width > 1 || height > 1) {
        // The two buffers take turns, so a level is never written over the one it is made from:
        // level 1 goes into level[1], level 2 into level[0], level 3 into level[1] again.
        MipLevel& next = level[levels % 2];
        HalveLevel(above, width, height, next);
        UploadLevel(layout, levels, next.width, next.height, next.rgba.data(), packed);
        above = next.rgba.data();
        width = next.width;
        height = next.height;
        ++levels;
      }
    }
    // GL's default maximum is 1000, which would leave a one-level texture incomplete under mip
    // filtering.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1);
  }
  slot.oneLevel = image.mipLevels == 1 || (image.width == 1 && image.height == 1);
  // The first released slot is used again, so an old id may come to mean a new picture; holders
  // must drop an id once it is released.
  for (std::size_t i = 0; i < textures_.size(); ++i) {
    if (!textures_[i].live) {
      textures_[i] = std::move(slot);
      return static_cast<TextureId>(i + 1);
    }
  }
  textures_.push_back(std::move(slot));
  return static_cast<TextureId>(textures_.size());
}

void GlTextureStore::Release(TextureId texture, GLuint& boundTexture) {
  if (Find(texture) == nullptr) return;
  TextureSlot& slot = textures_[texture - 1];
  const GLuint name = slot.name;
  slot = TextureSlot{};
  const bool stillUsed = std::any_of(textures_.begin(), textures_.end(),
                                     [name](const TextureSlot& s) { return s.live && s.name == name; });
  if (stillUsed) return;
  glDeleteTextures(1, &name);
  // Deleting a bound texture makes GL bind 0, and the name may be handed out again, so a stale
  // record could pass for a new texture.
  if (boundTexture == name) boundTexture = 0;
}

// The pointer goes into the vector and holds only until a slot is added.
const TextureSlot* GlTextureStore::Find(TextureId texture) const {
  if (texture == kNoTexture || texture > textures_.size()) return nullptr;
  const TextureSlot& slot = textures_[texture - 1];
  return slot.live ? &slot : nullptr;
}

