#pragma once
#include <cstddef>
#include <cstdint>

#include "game/game.h"

// Drawing primitives of the screen layer (the sprite must have begun).
void DrawImage(const Game& game, TextureId texture, const TexelRect& source, float x, float y, int alpha);
void DrawImageScaled(const Game& game, TextureId texture, const TexelRect& source, float x, float y,
                     int alpha, float scaleX, float scaleY, float scaleZ);
// The same, its texels multiplied by a colour (0xRRGGBB): light images take it best.
void DrawImageScaledTinted(const Game& game, TextureId texture, const TexelRect& source, float x, float y,
                           int alpha, float scale, std::uint32_t rgb);
// The sprite's colour for that tint and alpha (0..255, clamped).
std::uint32_t SpriteTint(std::uint32_t rgb, int alpha);
// The image stretched sideways about the layer's centre by how much wider the
// frame is than 4:3, for what spans the screen's width; at 4:3 DrawImage.
void DrawImageAcross(const Game& game, TextureId texture, const TexelRect& source, float x, float y,
                     int alpha);
// The 2 x 2 texture stretched to a sheet from y down, 1024 x 512 or more, from
// the frame's left edge (and its top edge for y = 0) across the frame.
void DrawSheet(const Game& game, TextureId texture, float y, int alpha);
// Decimal text right-aligned: the last character left of rightX, 20 pixels a character.
void DrawDigits(const Game& game, const char* text, TextureId sheet, float rightX, float y);
// The same for the first `length` characters of text.
void DrawDigitRun(const Game& game, const char* text, std::size_t length, TextureId sheet, float rightX,
                  float y);
TexelRect DigitCell(int digit);       // cell used by DrawDigits
TexelRect ClockDigitCell(int digit);  // plain 16-pixel cell of a lone clock digit
TexelRect TimeSeparatorCell();
// "%d" into a fixed buffer.
void FormatNumber(NumberText& out, std::int32_t value);
