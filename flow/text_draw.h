#pragma once
#include <cstdint>

#include "game/game.h"

// Lines of the panels, set from the letter sheet at one fixed advance.
constexpr float kLetterAdvance = 16.0f;  // pixels a letter at scale 1
// The letters are white over a dark rim, so a tint colours their faces only.
constexpr std::uint32_t kTextWhite = 0xffffffu;

float TextWidth(const char* text, float scale);
// Draws the line with its pen starting at (x, y), the top of the letters' cells.
void DrawTextLine(const Game& game, const char* text, float x, float y, float scale, int alpha);
// The same in a colour (0xRRGGBB).
void DrawTextLineTinted(const Game& game, const char* text, float x, float y, float scale,
                        std::uint32_t rgb, int alpha);
void DrawTextCentred(const Game& game, const char* text, float centreX, float y, float scale,
                     int alpha);
