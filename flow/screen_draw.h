#pragma once
#include <cstddef>

#include "game/game.h"

// Drawing primitives of the screen layer (the sprite must have begun).
void DrawImage(const Game& game, TextureId texture, const TexelRect& source, float x, float y, int alpha);
void DrawImageScaled(const Game& game, TextureId texture, const TexelRect& source, float x, float y,
                     int alpha, float scaleX, float scaleY, float scaleZ);
// The 2 x 2 texture stretched to a 1024 x 512 sheet from (0, y).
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
