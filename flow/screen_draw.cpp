/*
 * Places images, sheets and digits in the layer's own units and maps them to the frame. Each
 * drawing function builds a scale and a position, multiplies ScreenTransform on after them and
 * hands the result to the sprite, so callers need not know the frame's size. The sprite transform
 * is set anew for each image, so none inherits the one before.
 */
#include "flow/screen_draw.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "flow/screen_mapping.h"

namespace {
std::uint32_t WhiteTint(int alpha) {
  // Clamped before the shift: 300 becomes 255 and -1 becomes 0, where an unclamped value would
  // spill out of the top byte.
  const int clamped = std::clamp(alpha, 0, 255);
  return (static_cast<std::uint32_t>(clamped) << 24) | 0x00ffffffu;
}

void DrawWithTransform(const Game& game, TextureId texture, const TexelRect& source,
                       const Matrix& transform, int alpha) {
  GraphicsDevice& graphics = game.Graphics();
  graphics.SpriteSetTransform(transform * ScreenTransform(game.picture.screen));
  graphics.SpriteDraw(texture, source, Vec3{}, WhiteTint(alpha));
}
}  // namespace

void DrawImage(const Game& game, TextureId texture, const TexelRect& source, float x, float y,
               int alpha) {
  DrawWithTransform(game, texture, source, MatrixTranslation(x, y, 0.0f), alpha);
}

void DrawImageScaled(const Game& game, TextureId texture, const TexelRect& source, float x, float y,
                     int alpha, float scaleX, float scaleY, float scaleZ) {
  // Scaling comes first, so the image grows from its top left corner and x and y stay unscaled.
  const Matrix transform =
      MatrixScaling(scaleX, scaleY, scaleZ) * MatrixTranslation(x, y, 0.0f);
  DrawWithTransform(game, texture, source, transform, alpha);
}

std::uint32_t SpriteTint(std::uint32_t rgb, int alpha) {
  const int clamped = std::clamp(alpha, 0, 255);
  return (static_cast<std::uint32_t>(clamped) << 24) | (rgb & 0x00ffffffu);
}

void DrawImageScaledTinted(const Game& game, TextureId texture, const TexelRect& source, float x, float y,
                           int alpha, float scale, std::uint32_t rgb) {
  GraphicsDevice& graphics = game.Graphics();
  const Matrix transform = MatrixScaling(scale, scale, 1.0f) * MatrixTranslation(x, y, 0.0f);
  graphics.SpriteSetTransform(transform * ScreenTransform(game.picture.screen));
  graphics.SpriteDraw(texture, source, Vec3{}, SpriteTint(rgb, alpha));
}

void DrawImageAcross(const Game& game, TextureId texture, const TexelRect& source, float x, float y,
                     int alpha) {
  const float stretch = AcrossStretch(game.picture.screen);
  const float centre = 0.5f * static_cast<float>(kBackBufferWidth);
  // Both the size and the distance from the centre are stretched: at 1.5, an image starting 100
  // left of the centre starts 150 left of it.
  const Matrix transform =
      MatrixScaling(stretch, 1.0f, 1.0f) * MatrixTranslation(centre + (x - centre) * stretch, y, 0.0f);
  DrawWithTransform(game, texture, source, transform, alpha);
}

void DrawSheet(const Game& game, TextureId texture, float y, int alpha) {
  const ScreenMapping& screen = game.picture.screen;
  // From the frame's left edge, and from its top for a sheet over the whole layer.
  const float top = y > 0.0f ? y : screen.edgeTop;
  const float width = std::max(1024.0f, screen.edgeRight - screen.edgeLeft);
  const float height = std::max(512.0f, screen.edgeBottom - top);
  // The source is 2 texels wide and high, so half the wanted size is the scale: a width of 1024
  // needs 512.
  DrawImageScaled(game, texture, TexelRect{0, 0, 2, 2}, screen.edgeLeft, top, alpha, 0.5f * width,
                  0.5f * height, 0.0f);
}

void DrawDigits(const Game& game, const char* text, TextureId sheet, float rightX, float y) {
  DrawDigitRun(game, text, std::strlen(text), sheet, rightX, y);
}

void DrawDigitRun(const Game& game, const char* text, std::size_t length, TextureId sheet, float rightX,
                  float y) {
  // The step is applied before each draw, from the last character to the first. For "42" at rightX
  // 530, the 2 starts at 510 and the 4 at 490.
  const Matrix step = MatrixTranslation(-20.0f, 0.0f, 0.0f);
  Matrix transform = MatrixTranslation(rightX, y, 0.0f);
  for (std::size_t i = length; i > 0; --i) {
    transform = transform * step;
    const char c = text[i - 1];
    // A minus sign (a hand-edited negative record) has no cell: leave its place empty.
    if (c >= '0' && c <= '9') {
      DrawWithTransform(game, sheet, DigitCell(c - '0'), transform, 255);
    }
  }
}

TexelRect DigitCell(int digit) {
  if (digit == 0) return TexelRect{0, 0, 16, 32};
  // Digits other than 0 skip the first texel of their 16-texel cell: 3 takes 49 to 64, one texel
  // narrower than its ClockDigitCell, 48 to 64.
  return TexelRect{16 * digit + 1, 0, 16 * digit + 16, 32};
}

TexelRect ClockDigitCell(int digit) { return TexelRect{16 * digit, 0, 16 * digit + 16, 32}; }

// Follows the ten 16-texel digit cells, which end at 160.
TexelRect TimeSeparatorCell() { return TexelRect{160, 0, 172, 32}; }

void FormatNumber(NumberText& out, std::int32_t value) {
  // snprintf cuts the text to the buffer and still ends it with a null, which DrawDigits needs for
  // its strlen.
  std::snprintf(out.text, sizeof out.text, "%d", static_cast<int>(value));
}
