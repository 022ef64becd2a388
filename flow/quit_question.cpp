/*
 * Asks whether to quit and carries out the answer. The Yes and No keys answer at once, while the
 * arrows move a cursor that Enter confirms. Yes only sets a request flag for the rest of the
 * program, and No closes the question through ClosePanel, which may lead back to the panel it came
 * from.
 */
#include "flow/panels.h"
#include "flow/screen_draw.h"
#include "flow/split_times.h"
#include "flow/text_draw.h"

namespace {
constexpr float kPanelX = 96.0f;
constexpr float kPanelY = 110.0f;
constexpr float kPanelWidth = 448.0f;
constexpr float kPanelHeight = 270.0f;
constexpr float kAnswerY = 300.0f;
constexpr float kYesX = 250.0f;
constexpr float kNoX = 390.0f;

void Answer(Game& game, bool yes) {
  if (yes) {
    // Segments bettered on the way are kept, as on any way out of a run.
    KeepBestSegments(game);
    game.flow.quitRequested = true;
    // Set directly because ClosePanel would reopen the panel the question was asked from.
    game.panels.open = Panel::None;
    return;
  }
  ClosePanel(game);
}
}  // namespace

void StepQuitQuestion(Game& game) {
  const InputRecord& input = game.input;
  PanelState& panels = game.panels;
  // Returning here keeps a frame to one answer; if both keys are pressed, Yes wins.
  if (input.Pressed(Button::Yes)) return Answer(game, true);
  if (input.Pressed(Button::No)) return Answer(game, false);
  if (input.Pressed(Button::Left) || input.Pressed(Button::Up)) panels.quitCursorOnYes = true;
  // Tested last, so arrows pressed both ways in one frame leave the cursor on No. The cursor does
  // not wrap.
  if (input.Pressed(Button::Right) || input.Pressed(Button::Down)) panels.quitCursorOnYes = false;
  // Only a fresh Enter answers: one held from before the question never does.
  if (input.Pressed(Button::Enter)) Answer(game, panels.quitCursorOnYes);
}

void DrawQuitQuestion(const Game& game) {
  const ScreenTextures& screen = game.screenTextures;
  const PanelTextures& panel = game.panelTextures;
  GraphicsDevice& device = game.Graphics();
  device.SpriteBegin();
  DrawSheet(game, screen.blackOutTexture, 0.0f, 140);
  DrawImageScaled(game, panel.frameTexture, TexelRect{0, 0, 512, 512}, kPanelX, kPanelY, 255,
                  kPanelWidth / 512.0f, kPanelHeight / 512.0f, 1.0f);
  // One factor, 448 / 512 = 0.875, is used both ways to keep the lettering in proportion, so the
  // 160 texel image is 140 high.
  DrawImageScaled(game, panel.quitQuestionTexture, TexelRect{0, 0, 512, 160}, kPanelX,
                  kPanelY + 22.0f, 255, kPanelWidth / 512.0f, kPanelWidth / 512.0f, 1.0f);
  const bool yes = game.panels.quitCursorOnYes;
  DrawTextCentred(game, "Yes", kYesX, kAnswerY, 1.25f, yes ? 255 : 150);
  DrawTextCentred(game, "No", kNoX, kAnswerY, 1.25f, yes ? 150 : 255);
  // The texts are centred, so half the width finds the left edge of the chosen one; the arrow
  // stands 34 to the left of that.
  const float arrowX = (yes ? kYesX - TextWidth("Yes", 1.25f) * 0.5f : kNoX - TextWidth("No", 1.25f) * 0.5f) - 34.0f;
  DrawImageScaled(game, screen.arrowRightTexture, TexelRect{0, 0, 64, 64}, arrowX, kAnswerY + 10.0f,
                  255, 0.5f, 0.5f, 0.5f);
  device.SpriteEnd();
}
