#include "flow/panels.h"
#include "flow/screen_draw.h"
#include "flow/state_table.h"
#include "flow/text_draw.h"

namespace {
constexpr float kPanelX = 170.0f;
constexpr float kPanelY = 130.0f;
constexpr float kPanelWidth = 300.0f;
constexpr float kPanelHeight = 200.0f;
constexpr float kFirstEntryY = 206.0f;
constexpr float kEntryStep = 48.0f;
constexpr float kEntryScale = 1.25f;
constexpr const char* kEntryTexts[kLeaveEntryCount] = {"Back to title", "Quit game"};

void Choose(Game& game, LeaveEntry entry) {
  switch (entry) {
    case LeaveEntry::BackToTitle:
      ClosePanel(game);
      EnterState(game, GameState::Title);
      break;
    case LeaveEntry::QuitGame: OpenQuitQuestion(game); break;
  }
}
}  // namespace

void StepLeaveSelectPanel(Game& game) {
  const InputRecord& input = game.input;
  PanelState& panels = game.panels;
  if (input.Pressed(Button::Up)) panels.leaveCursor = LeaveEntry::BackToTitle;
  if (input.Pressed(Button::Down)) panels.leaveCursor = LeaveEntry::QuitGame;
  if (input.Pressed(Button::Enter)) Choose(game, panels.leaveCursor);
}

void DrawLeaveSelectPanel(const Game& game) {
  const ScreenTextures& screen = game.screenTextures;
  GraphicsDevice& device = game.Graphics();
  device.SpriteBegin();
  DrawSheet(game, screen.blackOutTexture, 0.0f, 110);
  DrawImageScaled(game, game.panelTextures.frameTexture, TexelRect{0, 0, 512, 512}, kPanelX,
                  kPanelY, 255, kPanelWidth / 512.0f, kPanelHeight / 512.0f, 1.0f);
  const float centreX = kPanelX + kPanelWidth * 0.5f;
  DrawTextCentred(game, "MENU", centreX, kPanelY + 22.0f, 1.4f, 255);
  for (int i = 0; i < kLeaveEntryCount; ++i) {
    const bool chosen = static_cast<int>(game.panels.leaveCursor) == i;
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
