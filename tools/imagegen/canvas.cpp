/*
 * Holds a picture in floats, with the colour arithmetic to paint it and the writers that turn it
 * into PNG or BMP. Painting works on premultiplied values; At divides the alpha out again, and
 * pasting and saving read the picture through it. Rounding to bytes happens only on the way out,
 * so stacked layers do not gather 8-bit rounding errors.
 */
#include "tools/imagegen/canvas.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>

namespace imagegen {

namespace {

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255.0f)); }

}  // namespace

// Bits above the low 24 are ignored. 0xff8000 gives red 1, green 128/255 (about 0.502) and blue 0.
Colour Hex(std::uint32_t rgb, float alpha) {
  return Colour{static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
                static_cast<float>(rgb & 0xff) / 255.0f, alpha};
}

// Alpha is mixed along with the straight channels, and a t outside 0..1 stops at the nearer end.
Colour Mix(Colour a, Colour b, float t) {
  t = Clamp01(t);
  return Colour{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Colour WithAlpha(Colour c, float alpha) {
  c.a = alpha;
  return c;
}

// A new canvas is fully transparent. The cast makes the whole product a size_t, so it is not
// worked out in int.
Canvas::Canvas(int width, int height)
    : width_(width), height_(height), premultiplied_(static_cast<std::size_t>(width) * height * 4, 0.0f) {}

// Replaces what was there, alpha included, where Blend would paint over it.
void Canvas::Fill(Colour c) {
  for (std::size_t i = 0; i < premultiplied_.size(); i += 4) {
    premultiplied_[i] = c.r * c.a;
    premultiplied_[i + 1] = c.g * c.a;
    premultiplied_[i + 2] = c.b * c.a;
    premultiplied_[i + 3] = c.a;
  }
}

void Canvas::Blend(int x, int y, Colour c, float coverage) {
  // Pixels off the canvas are skipped, so shapes and pasted pictures may hang over its edge.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  const float a = Clamp01(c.a * coverage);
  if (a <= 0.0f) return;
  float* p = &premultiplied_[(static_cast<std::size_t>(y) * width_ + x) * 4];
  // White at half coverage over opaque black gives 0.5 + 0 * 0.5 = 0.5, and alpha 0.5 + 1 * 0.5 =
  // 1.
  p[0] = c.r * a + p[0] * (1.0f - a);
  p[1] = c.g * a + p[1] * (1.0f - a);
  p[2] = c.b * a + p[2] * (1.0f - a);
  p[3] = a + p[3] * (1.0f - a);
}

void Canvas::AddLight(int x, int y, float r, float g, float b) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  float* p = &premultiplied_[(static_cast<std::size_t>(y) * width_ + x) * 4];
  p[0] = std::min(1.0f, p[0] + r);
  p[1] = std::min(1.0f, p[1] + g);
  p[2] = std::min(1.0f, p[2] + b);
  // The pixel turns opaque even when the light added is zero.
  p[3] = 1.0f;
}

// The caller keeps x and y inside the canvas; there is no bounds test as in Blend.
Colour Canvas::At(int x, int y) const {
  const float* p = &premultiplied_[(static_cast<std::size_t>(y) * width_ + x) * 4];
  // Nothing can be divided out of a zero alpha.
  if (p[3] <= 0.0f) return Colour{0, 0, 0, 0};
  return Colour{p[0] / p[3], p[1] / p[3], p[2] / p[3], p[3]};
}

void Canvas::Paste(const Canvas& other, int x, int y) {
  for (int j = 0; j < other.Height(); ++j) {
    for (int i = 0; i < other.Width(); ++i) Blend(x + i, y + j, other.At(i, j), 1.0f);
  }
}

std::vector<std::uint8_t> Canvas::ToRgba8() const {
  std::vector<std::uint8_t> out(premultiplied_.size());
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const Colour c = At(x, y);
      std::uint8_t* o = &out[(static_cast<std::size_t>(y) * width_ + x) * 4];
      o[3] = ToByte(c.a);
      // Tested after rounding, so an alpha below about 0.002 also loses its colour.
      const bool clear = o[3] == 0;
      o[0] = clear ? 0 : ToByte(c.r);
      o[1] = clear ? 0 : ToByte(c.g);
      o[2] = clear ? 0 : ToByte(c.b);
    }
  }
  return out;
}

bool SavePng(const Canvas& canvas, const std::filesystem::path& path) {
  // Fixed settings so that every run writes the same bytes.
  stbi_write_png_compression_level = 9;
  // Both settings are globals of stb_image_write, shared by the whole process; -1 leaves the
  // choice of filter for each row to the library.
  stbi_write_force_png_filter = -1;
  const std::vector<std::uint8_t> rgba = canvas.ToRgba8();
  return stbi_write_png(path.string().c_str(), canvas.Width(), canvas.Height(), 4, rgba.data(),
                        canvas.Width() * 4) != 0;
}

bool SaveBmp24(const Canvas& canvas, const std::filesystem::path& path) {
  const std::vector<std::uint8_t> rgba = canvas.ToRgba8();
  std::vector<std::uint8_t> rgb;
  rgb.reserve(rgba.size() / 4 * 3);
  for (int y = 0; y < canvas.Height(); ++y) {
    for (int x = 0; x < canvas.Width(); ++x) {
      // Premultiply onto black: the file has no alpha.
      const Colour c = canvas.At(x, y);
      // White at alpha 0.25 becomes grey 64.
      rgb.push_back(ToByte(c.r * c.a));
      rgb.push_back(ToByte(c.g * c.a));
      rgb.push_back(ToByte(c.b * c.a));
    }
  }
  return stbi_write_bmp(path.string().c_str(), canvas.Width(), canvas.Height(), 3, rgb.data()) != 0;
}

}  // namespace imagegen
