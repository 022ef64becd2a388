#include "assets/asset_loading.h"
#include "flow/reset_run.h"
#include "flow/screen_blocks.h"
#include "flow/screen_draw.h"

namespace {
constexpr float kCursorOnStart = 290.0f;
constexpr float kCursorOnQuit = 390.0f;
constexpr std::int32_t kCursorRepeatFrames = 20;
constexpr std::int32_t kScreenTimerLimit = 30;

void MoveCursorOnArrowKeys(Game& game) {
  ScreenState& screen = game.screen;
  const bool arrowDown = game.KeyDown(Key::Up) || game.KeyDown(Key::Down);
  if (!arrowDown || screen.screenTimer < kCursorRepeatFrames) return;
  screen.titleCursorY = screen.titleCursorY == kCursorOnStart ? kCursorOnQuit : kCursorOnStart;
  screen.screenTimer = 0;
}

// Enter acts while held here: the menu has no fresh-press rule.
void ActOnEnter(Game& game) {
  if (!game.KeyDown(Key::Enter)) return;
  if (game.screen.titleCursorY == kCursorOnStart) {
    game.flow.gameState = TitleFadeOut;
    game.flow.fadeInDone = 0;
    game.screen.whiteFadeAlpha = 0;
  } else if (game.screen.titleCursorY == kCursorOnQuit) {
    if (game.System().AskQuit()) game.flow.quitRequested = true;
  }
}
}  // namespace

void AdvanceArrowBob(ScreenState& screen) {
  screen.arrowBob += 0.5f;
  if (screen.arrowBob >= 20.0f) screen.arrowBob = 0.0f;
}

void DrawTitleScreen(Game& game) {
  const ScreenTextures& textures = game.screenTextures;
  ScreenState& screen = game.screen;
  DrawImage(game, textures.titleTexture, TexelRect{0, 0, 640, 480}, 0.0f, 0.0f, 255);
  DrawImageScaled(game, textures.ssRightTexture, TexelRect{0, 0, 64, 64},
                  370.0f + screen.arrowBob, screen.titleCursorY, 255, 0.5f, 0.5f, 0.5f);
  AdvanceArrowBob(screen);
  MoveCursorOnArrowKeys(game);
  DrawImage(game, textures.underTexture, TexelRect{0, 0, 256, 32}, 390.0f,
            screen.titleCursorY + 30.0f, 255);
  ActOnEnter(game);
  if (screen.screenTimer < kScreenTimerLimit) ++screen.screenTimer;
}

void DrawTitleFadeOutSheet(Game& game) {
  if (game.flow.fadeInDone != 0 || !FadeToWhite(game)) return;
  game.screen.whiteFadeAlpha = 255;
  game.flow.gameState = StageSelect;
  LoadSceneAssets(game, StageSelect);
  ResetRun(game);
}
