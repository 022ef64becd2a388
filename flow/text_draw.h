#pragma once
#include "game/game.h"

// Lines of the panels, set from the letter sheet at one fixed advance.
constexpr float kLetterAdvance = 16.0f;  // pixels a letter at scale 1

float TextWidth(const char* text, float scale);
// Draws the line with its pen starting at (x, y), the top of the letters' cells.
void DrawTextLine(const Game& game, const char* text, float x, float y, float scale, int alpha);
void DrawTextCentred(const Game& game, const char* text, float centreX, float y, float scale,
                     int alpha);
