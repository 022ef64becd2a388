#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

namespace imagegen {

// A straight (not premultiplied) colour, each channel 0..1.
struct Colour {
  float r = 0, g = 0, b = 0, a = 1;
};

// 0xRRGGBB with an alpha of 0..1.
Colour Hex(std::uint32_t rgb, float alpha = 1.0f);
Colour Mix(Colour a, Colour b, float t);
Colour WithAlpha(Colour c, float alpha);

// A float RGBA picture kept premultiplied, so painting layers over each other is exact.
class Canvas {
 public:
  Canvas(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }

  void Fill(Colour c);
  // Paints c over the pixel with the given coverage (0..1).
  void Blend(int x, int y, Colour c, float coverage);
  // Adds light (for glows on black).
  void AddLight(int x, int y, float r, float g, float b);
  Colour At(int x, int y) const;  // straight colour
  // Pastes another canvas over this one with its top-left at (x, y).
  void Paste(const Canvas& other, int x, int y);

  // 8-bit straight RGBA, rows top to bottom; fully transparent pixels are black.
  std::vector<std::uint8_t> ToRgba8() const;

 private:
  int width_;
  int height_;
  std::vector<float> premultiplied_;  // width * height * 4
};

// PNG with an alpha channel, fixed compression settings.
bool SavePng(const Canvas& canvas, const std::filesystem::path& path);
// Opaque 24-bit BMP (alpha dropped).
bool SaveBmp24(const Canvas& canvas, const std::filesystem::path& path);

}  // namespace imagegen
