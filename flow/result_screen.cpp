/*
 * Darkens the stage after the goal, counts the results up row by row, and fades the finished panel
 * to white on the way back to the stage select. The Step functions advance the fades and timers in
 * game.screen and leave what is to be seen in game.shown. The Draw functions take the veil alpha,
 * the row count and the prompt flag from game.picture and get a const game, so drawing does not
 * move the tally on.
 */
#include <cstdio>

#include "flow/key_help.h"
#include "flow/state_table.h"
#include "flow/screen_blocks.h"
#include "flow/text_draw.h"
#include "flow/record_difference.h"
#include "flow/screen_draw.h"
#include "flow/split_display.h"

namespace {
constexpr TexelRect kSmallMarkSource{0, 0, 32, 32};
constexpr TexelRect kIconSource{0, 0, 64, 64};
constexpr TexelRect kLabelSource{0, 0, 128, 32};
constexpr std::int32_t kVeilAlpha = 150;
constexpr std::int32_t kStepsPerTallyRow = 100;
constexpr std::int32_t kPromptBlinkSteps = 60;
constexpr std::int32_t kPromptOnSteps = 40;
constexpr float kPromptScale = 0.9f;
constexpr float kPromptRightEdge = 632.0f;
constexpr float kPromptY = 442.0f;

// Relies on the TallyPhase values being consecutive. StepResultPanel returns early at AllShown, so
// the cast does not step past it.
TallyPhase NextTallyRow(TallyPhase phase) {
  return static_cast<TallyPhase>(static_cast<std::int32_t>(phase) + 1);
}

void DrawPanelFrame(const Game& game) {
  const ScreenTextures& textures = game.screenTextures;
  DrawImage(game, textures.resultTexture, TexelRect{0, 0, 256, 64}, 192.0f, 30.0f, 255);
  for (const float y : {100.0f, 172.0f, 252.0f, 332.0f}) {
    DrawImage(game, textures.rowArrowTexture, kSmallMarkSource, 350.0f, y, 255);
  }
  for (const float y : {140.0f, 212.0f, 292.0f}) {
    DrawImage(game, textures.plusTexture, kSmallMarkSource, 550.0f, y, 255);
  }
  // 1024 wide from x -192 to 832, which puts the middle of the rule at x 320.
  DrawImage(game, textures.ruleTexture, TexelRect{0, 0, 1024, 32}, -192.0f, 380.0f, 255);
  DrawImage(game, textures.scoreTexture, kLabelSource, 280.0f, 420.0f, 255);
  DrawImage(game, textures.timeTexture, kLabelSource, 70.0f, 100.0f, 255);
}

void DrawCountRow(const Game& game, const NumberText& count, const NumberText& points, float y) {
  DrawDigits(game, count.text, game.screenTextures.clockDigitsTexture, 280.0f, y);
  DrawDigits(game, points.text, game.screenTextures.scoreDigitsTexture, 530.0f, y);
}

void DrawPanelRows(const Game& game) {
  const ScreenTextures& textures = game.screenTextures;
  const ScreenState& screen = game.screen;
  const RunResults& results = screen.results;
  // A row stays once its count is reached: 1 adds the time, 2 the mini balls, 3 the pins, 4 the
  // knives, 5 the total. The three item icons are drawn whatever the count, so they wait beside
  // rows that are still empty.
  const std::int32_t rows = game.picture.tallyRows;
  if (rows >= 1) {
    DrawRaceClockCells(game, 250.0f, 100.0f, true);
    DrawRecordDifference(game);
    DrawSplitList(game);
    DrawDigits(game, results.timeBonusText.text, textures.scoreDigitsTexture, 530.0f, 100.0f);
  }
  DrawImage(game, textures.miniBallIconTexture, kIconSource, 100.0f, 160.0f, 255);
  if (rows >= 2) DrawCountRow(game, screen.miniBallsText, results.miniBallPointsText, 172.0f);
  DrawImage(game, textures.pinIconTexture, kIconSource, 100.0f, 240.0f, 255);
  if (rows >= 3) DrawCountRow(game, screen.pinsText, results.pinPointsText, 252.0f);
  DrawImage(game, textures.knifeIconTexture, kIconSource, 100.0f, 320.0f, 255);
  if (rows >= 4) DrawCountRow(game, screen.knivesText, results.knifePointsText, 332.0f);
  if (rows >= 5) {
    DrawDigits(game, results.runScoreText.text, textures.scoreDigitsTexture, 530.0f, 420.0f);
  }
}
}  // namespace

void StepGoalVeil(Game& game) {
  ScreenState& screen = game.screen;
  // -1 tells DrawGoalVeil to draw nothing; 0 would still be a sheet, only a clear one.
  game.shown.veilAlpha = -1;
  if (screen.darkenPhase != DarkenPhase::Darkening) return;
  game.shown.veilAlpha = screen.blackFadeAlpha;
  if (game.flow.gameState == GameState::Playing) {
    screen.blackFadeAlpha += 1;
  } else {
    // Outside play the veil does not grow: it is held at its full 150.
    screen.blackFadeAlpha = kVeilAlpha;
  }
  // Counting up from 0 by 1, the veil takes 150 steps in play to get here, and then still waits
  // for the fade-in.
  if (game.flow.fadeInDone && screen.blackFadeAlpha >= kVeilAlpha) EnterState(game, GameState::Goal);
}

void DrawGoalVeil(const Game& game) {
  if (game.picture.veilAlpha < 0) return;
  DrawSheet(game, game.screenTextures.blackOutTexture, 0.0f, game.picture.veilAlpha);
}

// Right of the total, under the line: the key that leaves the added-up tally.
void DrawTallyPrompt(const Game& game) {
  if (!game.picture.tallyPrompt) return;
  const KeyHelpList help = KeyHelpFor(game, GameState::Goal);
  if (help.count == 0) return;
  char line[64];
  std::snprintf(line, sizeof line, "%s  %s", help.entries[0].keys, help.entries[0].action);
  DrawTextLine(game, line, kPromptRightEdge - TextWidth(line, kPromptScale), kPromptY, kPromptScale,
               255);
}

void DrawResultPanel(const Game& game) {
  DrawPanelFrame(game);
  DrawPanelRows(game);
  DrawTallyPrompt(game);
}

void StepResultPanel(Game& game) {
  ScreenState& screen = game.screen;
  // Taken before the timer moves, so a row reached in this step is first shown by the next one.
  game.shown.tallyRows = static_cast<std::int32_t>(screen.tallyPhase);
  if (screen.tallyPhase == TallyPhase::AllShown) {
    // Visible for blink counts 0 to 39, hidden for 40 to 59, then round again.
    game.shown.tallyPrompt = screen.promptBlink < kPromptOnSteps;
    screen.promptBlink = (screen.promptBlink + 1) % kPromptBlinkSteps;
    return;
  }
  game.shown.tallyPrompt = false;
  // Held at 0 while rows are still coming, so the prompt starts in its visible part.
  screen.promptBlink = 0;
  screen.screenTimer += 1;
  if (screen.screenTimer >= kStepsPerTallyRow) {
    screen.tallyPhase = NextTallyRow(screen.tallyPhase);
    screen.screenTimer = 0;
  }
}

void StepResultSheet(Game& game) {
  if (FadeToWhite(game)) EnterState(game, GameState::StageSelect);
}
