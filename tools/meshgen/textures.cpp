/*
 * Draws the meshes' small images as RGBA bytes in memory and encodes them as PNG. MeshTextures
 * runs Pattern once per tile image and then appends the sky's; nothing reaches the disk until a
 * caller hands an image to WritePng.
 */
#include "tools/meshgen/textures.h"

#include <stb/stb_image_write.h>

#include "tools/meshgen/sky_texture.h"

namespace meshgen {

namespace {

struct Pixel {
  unsigned char r, g, b;
};

// pickB chooses b over a for each pixel. size must be at least 2, since the seam test takes a
// remainder by size / 2; at 32 the seams are rows and columns 0 and 16.
TextureFile Pattern(const std::string& name, int size, Pixel a, Pixel b,
                    bool (*pickB)(int x, int y, int size)) {
  TextureFile t{name, size, size, {}};
  t.rgba.reserve(static_cast<size_t>(size * size * 4));
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      Pixel p = pickB(x, y, size) ? b : a;
      // A thin darker seam frames each tile so the floor reads at speed.
      const bool seam = (x % (size / 2) == 0) || (y % (size / 2) == 0);
      if (seam) p = {static_cast<unsigned char>(p.r * 0.85), static_cast<unsigned char>(p.g * 0.85),
                     static_cast<unsigned char>(p.b * 0.85)};
      t.rgba.insert(t.rgba.end(), {p.r, p.g, p.b, 255});
    }
  }
  return t;
}

bool Checker(int x, int y, int size) { return ((x < size / 2) != (y < size / 2)); }
// Four bands, b in the second and fourth: at size 32, x 8 to 15 and 24 to 31.
bool Stripes(int x, int, int size) { return (x * 4 / size) % 2 == 1; }

}  // namespace

std::vector<TextureFile> MeshTextures() {
  std::vector<TextureFile> all{
      Pattern("checker_red.png", 32, {236, 226, 200}, {214, 58, 52}, Checker),
      Pattern("checker_moss.png", 32, {150, 196, 92}, {104, 160, 70}, Checker),
      Pattern("checker_blue.png", 32, {240, 240, 236}, {70, 130, 220}, Checker),
      Pattern("stripes_tent.png", 32, {246, 240, 226}, {212, 44, 52}, Stripes),
  };
  for (TextureFile& sky : SkyTextures()) all.push_back(std::move(sky));
  return all;
}

bool WritePng(const std::string& path, const TextureFile& t) {
  return stbi_write_png(path.c_str(), t.width, t.height, 4, t.rgba.data(), t.width * 4) != 0;
}

std::string TexturePath(const std::string& name) { return "data/x_file/" + name; }

}  // namespace meshgen
