/*
 * Fades the white sheet through whiteFadeAlpha, whose starting value the caller must set.
 */
#include "flow/screen_blocks.h"
#include "flow/screen_draw.h"

bool FadeInFromWhite(Game& game) {
  if (game.flow.fadeInDone) return false;
  ScreenState& screen = game.screen;
  game.shown.sheetAlpha = screen.whiteFadeAlpha;
  screen.whiteFadeAlpha -= 5;
  // From 255 this takes 51 steps, and only the last returns true.
  if (screen.whiteFadeAlpha > 0) return false;
  screen.whiteFadeAlpha = 0;
  game.flow.fadeInDone = true;
  return true;
}

bool FadeToWhite(Game& game) {
  ScreenState& screen = game.screen;
  game.shown.sheetAlpha = screen.whiteFadeAlpha;
  screen.whiteFadeAlpha += 2;
  // From 0 the 128th step reaches 256 and returns true.
  return screen.whiteFadeAlpha >= 255;
}

void DrawWhiteSheet(const Game& game) {
  if (game.picture.sheetAlpha < 0) return;
  DrawSheet(game, game.screenTextures.whiteOutTexture, 0.0f, game.picture.sheetAlpha);
}
