#include "flow/game_assets.h"
#include "flow/key_help.h"
#include "flow/options_screen.h"
#include "flow/panels.h"
#include "flow/screen_blocks.h"
#include "flow/screen_draw.h"
#include "flow/state_table.h"
#include "flow/text_draw.h"

namespace {
// The menu's entries top to bottom; the cursor's height names the one it is on.
constexpr float kCursorOnStart = 290.0f;
constexpr float kCursorOnOptions = 340.0f;
constexpr float kCursorOnQuit = 390.0f;
constexpr float kEntrySpacing = kCursorOnOptions - kCursorOnStart;
constexpr std::int32_t kCursorRepeatFrames = 20;
constexpr std::int32_t kScreenTimerLimit = 30;
// The title picture has START and EXIT; OPTIONS is set in the panels' letters between them.
constexpr float kOptionsWordX = 428.0f;
constexpr float kOptionsWordY = 318.0f;
constexpr float kOptionsWordScale = 1.5f;

// Down moves down the menu and Up up, each round to the other end; held,
// either repeats every 20 frames.
void MoveCursorOnArrowKeys(Game& game) {
  ScreenState& screen = game.screen;
  const bool down = game.input.Held(Button::Down);
  const bool up = game.input.Held(Button::Up);
  if ((!down && !up) || screen.screenTimer < kCursorRepeatFrames) return;
  float next = screen.titleCursorY + (down ? kEntrySpacing : -kEntrySpacing);
  if (next > kCursorOnQuit) next = kCursorOnStart;
  if (next < kCursorOnStart) next = kCursorOnQuit;
  screen.titleCursorY = next;
  screen.screenTimer = 0;
}

// Start acts on Enter held; options and the quit entry act only on a fresh
// press, so the Enter that answered No or left the options does not act again.
// An Enter held over from the stage select's "Back to title" starts nothing
// until it is let go.
void ActOnEnter(Game& game) {
  if (!game.input.Held(Button::Enter)) game.screen.titleEnterHeldOver = false;
  if (game.screen.titleCursorY == kCursorOnStart && game.input.Held(Button::Enter) &&
      !game.screen.titleEnterHeldOver) {
    EnterState(game, GameState::TitleFadeOut);
  } else if (game.screen.titleCursorY == kCursorOnOptions && game.input.Pressed(Button::Enter)) {
    OpenOptions(game);
  } else if (game.screen.titleCursorY == kCursorOnQuit && game.input.Pressed(Button::Enter)) {
    OpenQuitQuestion(game);
  }
}
}  // namespace

void StepArrowBob(ScreenState& screen) {
  screen.arrowBob += 0.5f;
  if (screen.arrowBob >= 20.0f) screen.arrowBob = 0.0f;
}

void StepTitleScreen(Game& game) {
  ScreenState& screen = game.screen;
  StepShown& shown = game.shown;
  shown.titleArrowX = 370.0f + screen.arrowBob;
  shown.titleArrowY = screen.titleCursorY;
  StepArrowBob(screen);
  MoveCursorOnArrowKeys(game);
  // Under OPTIONS the line sits higher, clear of EXIT below it.
  shown.titleUnderY = screen.titleCursorY + (screen.titleCursorY == kCursorOnOptions ? 22.0f : 30.0f);
  ActOnEnter(game);
  if (screen.screenTimer < kScreenTimerLimit) ++screen.screenTimer;
}

void DrawTitleScreen(const Game& game) {
  const ScreenTextures& textures = game.screenTextures;
  const FramePicture& picture = game.picture;
  DrawImage(game, textures.titleTexture, TexelRect{0, 0, 640, 480}, 0.0f, 0.0f, 255);
  DrawTextLine(game, "OPTIONS", kOptionsWordX, kOptionsWordY, kOptionsWordScale, 255);
  DrawImageScaled(game, textures.arrowRightTexture, TexelRect{0, 0, 64, 64}, picture.titleArrowX,
                  picture.titleArrowY, 255, 0.5f, 0.5f, 0.5f);
  DrawImage(game, textures.titleUnderlineTexture, TexelRect{0, 0, 256, 32}, 390.0f, picture.titleUnderY,
            255);
  DrawKeyHelp(game);
}

void StepTitleFadeOutSheet(Game& game) {
  if (game.flow.fadeInDone || !FadeToWhite(game)) return;
  EnterState(game, GameState::StageSelect);
}
