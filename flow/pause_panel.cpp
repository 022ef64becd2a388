#include "flow/options_screen.h"
#include "flow/panels.h"
#include "flow/screen_draw.h"
#include "flow/state_table.h"
#include "flow/text_draw.h"

namespace {
constexpr float kPanelX = 170.0f;
constexpr float kPanelY = 70.0f;
constexpr float kPanelSize = 300.0f;
constexpr float kPanelHeight = 350.0f;  // taller than wide: five entries
constexpr float kFirstEntryY = 160.0f;
constexpr float kEntryStep = 44.0f;
constexpr float kEntryScale = 1.25f;
constexpr const char* kEntryTexts[kPauseEntryCount] = {"Continue", "Retry", "Stage select",
                                                       "Options", "Quit game"};

PauseEntry Step(PauseEntry entry, int by) {
  const int next = (static_cast<int>(entry) + by + kPauseEntryCount) % kPauseEntryCount;
  return static_cast<PauseEntry>(next);
}

void Choose(Game& game, PauseEntry entry) {
  switch (entry) {
    case PauseEntry::Continue: ClosePanel(game); break;
    case PauseEntry::Retry:
      ClosePanel(game);
      RestartStage(game);
      break;
    case PauseEntry::StageSelect:
      ClosePanel(game);
      EnterState(game, GameState::StageSelect);
      break;
    case PauseEntry::Options: OpenOptions(game); break;
    case PauseEntry::QuitGame: OpenQuitQuestion(game); break;
  }
}
}  // namespace

void StepPausePanel(Game& game) {
  const InputRecord& input = game.input;
  PanelState& panels = game.panels;
  if (input.Pressed(Button::Up)) panels.pauseCursor = Step(panels.pauseCursor, -1);
  if (input.Pressed(Button::Down)) panels.pauseCursor = Step(panels.pauseCursor, 1);
  if (input.Pressed(Button::Enter)) Choose(game, panels.pauseCursor);
}

void DrawPausePanel(const Game& game) {
  const ScreenTextures& screen = game.screenTextures;
  GraphicsDevice& device = game.Graphics();
  device.SpriteBegin();
  DrawSheet(game, screen.blackOutTexture, 0.0f, 110);
  DrawImageScaled(game, game.panelTextures.frameTexture, TexelRect{0, 0, 512, 512}, kPanelX,
                  kPanelY, 255, kPanelSize / 512.0f, kPanelHeight / 512.0f, 1.0f);
  const float centreX = kPanelX + kPanelSize * 0.5f;
  DrawTextCentred(game, "PAUSE", centreX, kPanelY + 30.0f, 1.6f, 255);
  for (int i = 0; i < kPauseEntryCount; ++i) {
    const bool chosen = static_cast<int>(game.panels.pauseCursor) == i;
    const float y = kFirstEntryY + kEntryStep * static_cast<float>(i);
    DrawTextCentred(game, kEntryTexts[i], centreX, y, kEntryScale, chosen ? 255 : 150);
    if (chosen) {
      const float arrowX = centreX - TextWidth(kEntryTexts[i], kEntryScale) * 0.5f - 36.0f;
      DrawImageScaled(game, screen.arrowRightTexture, TexelRect{0, 0, 64, 64}, arrowX, y + 10.0f, 255,
                      0.5f, 0.5f, 0.5f);
    }
  }
  device.SpriteEnd();
}
