/*
 * Steps and draws the flat layer of the stage select: arrows, the stage's name, its times and
 * score, and the marks on new records. The step functions change ScreenState and leave in
 * game.shown the values to show; the draw functions take the arrow bob and the mark alpha from
 * game.picture and change nothing. The stage's own texts, numbers and marks are looked up with the
 * one selectedStage index.
 */
#include <cstring>

#include "flow/key_help.h"
#include "flow/screen_blocks.h"
#include "flow/screen_draw.h"
#include "flow/split_display.h"

namespace {
constexpr TexelRect kArrowSource{0, 0, 64, 64};
constexpr TexelRect kLabelSource{0, 0, 256, 64};

// The arrow is left out where the row ends, at stages 0 and 2. The bob is subtracted on the left
// and added on the right, so the two arrows swing outward together.
void DrawArrows(const Game& game, int stage) {
  const ScreenTextures& textures = game.screenTextures;
  const float bob = game.picture.selectArrowBob;
  if (stage != 0) DrawImage(game, textures.arrowLeftTexture, kArrowSource, 30.0f - bob, 180.0f, 255);
  if (stage != 2) {
    DrawImage(game, textures.arrowRightTexture, kArrowSource, 545.0f + bob, 180.0f, 255);
  }
}

// Hundredths of a second: the last two digits stand right of the separator,
// the whole seconds left of it.
void DrawFastestTime(const Game& game, std::int32_t hundredths) {
  const TextureId sheet = game.screenTextures.clockDigitsTexture;
  DrawImage(game, sheet, TimeSeparatorCell(), 560.0f, 370.0f, 255);
  NumberText text;
  FormatNumber(text, hundredths);
  const std::size_t length = std::strlen(text.text);
  // For 4523 the length is 4 and seconds is 2, so "23" goes right and "45" left. Text of one or
  // two characters gives 0, which keeps the unsigned subtraction from wrapping and leaves the left
  // run empty.
  const std::size_t seconds = length > 2 ? length - 2 : 0;
  DrawDigitRun(game, text.text + seconds, length - seconds, sheet, 620.0f, 370.0f);
  DrawDigitRun(game, text.text, seconds, sheet, 560.0f, 370.0f);
}

void DrawNewRecordMarks(const Game& game, int stage) {
  const NewRecordFlags& flags = game.screen.newRecord[stage];
  const TextureId mark = game.screenTextures.newRecordTexture;
  const int alpha = game.picture.newRecordAlpha;
  if (flags.newFastestTime) DrawImage(game, mark, kLabelSource, -10.0f, 350.0f, alpha);
  if (flags.newHighScore) DrawImage(game, mark, kLabelSource, -10.0f, 400.0f, alpha);
}

void PulseNewRecordMarks(ScreenState& screen) {
  // The direction turns only at 254 and at 50; in between the flag keeps the last one, so the
  // alpha swings back and forth by 2 a step.
  screen.newRecordAlpha += screen.newRecordFalling ? -2 : 2;
  if (screen.newRecordAlpha >= 254) {
    screen.newRecordFalling = true;
  } else if (screen.newRecordAlpha <= 50) {
    screen.newRecordFalling = false;
  }
}
}  // namespace

void StepStageSelectSheet(Game& game) { FadeInFromWhite(game); }

void StepStageSelectScreen(Game& game) {
  // Recorded before the bob moves on, so the frame shows the arrows as they stood before this
  // step; the mark alpha below follows the same rule.
  game.shown.selectArrowBob = game.screen.arrowBob;
  StepArrowBob(game.screen);
  game.shown.newRecordAlpha = game.screen.newRecordAlpha;
  PulseNewRecordMarks(game.screen);
}

void DrawStageSelectScreen(const Game& game) {
  const ScreenTextures& textures = game.screenTextures;
  const int stage = game.scenery.selectedStage;
  DrawArrows(game, stage);
  DrawSheet(game, textures.blackOutTexture, 350.0f, 150);
  DrawImage(game, textures.stageNameTexture[stage], kLabelSource, 0.0f, 0.0f, 255);
  DrawImage(game, textures.fastestTimeTexture, kLabelSource, 230.0f, 350.0f, 255);
  DrawFastestTime(game, game.scores.fastestTime[stage]);
  DrawBestPossibleTime(game, stage);
  DrawImage(game, textures.highScoreTexture, kLabelSource, 230.0f, 420.0f, 255);
  NumberText highScore;
  FormatNumber(highScore, game.scores.highScore[stage]);
  DrawDigits(game, highScore.text, textures.clockDigitsTexture, 620.0f, 420.0f);
  DrawNewRecordMarks(game, stage);
  DrawKeyHelp(game);
}
