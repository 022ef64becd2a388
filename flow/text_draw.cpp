/*
 * Sets lines of text by drawing one cell of the letter sheet for each printable ASCII character.
 * The other draw functions end in DrawTextLineTinted, and its pen and TextWidth use the same
 * advance, so a centred line sits where its width says.
 */
#include "flow/text_draw.h"

#include <cstring>

#include "flow/screen_draw.h"

namespace {
constexpr int kColumns = 16;
constexpr int kCellWidth = 32;
constexpr int kCellHeight = 42;
constexpr float kPenInCell = 6.0f;  // where a letter's pen starts in its cell
}  // namespace

float TextWidth(const char* text, float scale) {
  // Counts every byte, also those that draw nothing, because the pen moves on for them too.
  return static_cast<float>(std::strlen(text)) * kLetterAdvance * scale;
}

void DrawTextLine(const Game& game, const char* text, float x, float y, float scale, int alpha) {
  DrawTextLineTinted(game, text, x, y, scale, kTextWhite, alpha);
}

void DrawTextLineTinted(const Game& game, const char* text, float x, float y, float scale,
                        std::uint32_t rgb, int alpha) {
  const TextureId sheet = game.panelTextures.lettersTexture;
  float pen = x;
  for (const char* c = text; *c != '\0'; ++c, pen += kLetterAdvance * scale) {
    const int code = static_cast<unsigned char>(*c);
    if (code <= 32 || code >= 127) continue;  // a space, or nothing the sheet has
    // For 'A', code 65, the cell is 33: column 1 of row 2, so left is 32 and top is 84.
    const int cell = code - 32;
    const int left = cell % kColumns * kCellWidth;
    const int top = cell / kColumns * kCellHeight;
    // The cell begins left of the pen by the scaled inset, so the letter itself starts at the pen.
    // Cells are wider than the advance and overlap.
    DrawImageScaledTinted(game, sheet, TexelRect{left, top, left + kCellWidth, top + kCellHeight},
                          pen - kPenInCell * scale, y, alpha, scale, rgb);
  }
}

void DrawTextCentred(const Game& game, const char* text, float centreX, float y, float scale,
                     int alpha) {
  DrawTextLine(game, text, centreX - TextWidth(text, scale) * 0.5f, y, scale, alpha);
}
