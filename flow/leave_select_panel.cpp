/*
 * Runs the two-entry menu for leaving. The step moves the cursor in game.panels.leaveCursor and
 * acts on Enter; the draw reads the same cursor to light its entry.
 */
#include "flow/menu_panel.h"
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
// Indexed by LeaveEntry's value, so the texts must keep that enum's order.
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
  // Up and Down each name their entry outright, so the cursor does not wrap. Enter is read last
  // and acts on the entry chosen in the same step.
  if (input.Pressed(Button::Up)) panels.leaveCursor = LeaveEntry::BackToTitle;
  if (input.Pressed(Button::Down)) panels.leaveCursor = LeaveEntry::QuitGame;
  if (input.Pressed(Button::Enter)) Choose(game, panels.leaveCursor);
}

void DrawLeaveSelectPanel(const Game& game) {
  const MenuPanelLayout layout{kPanelX,     kPanelY,      kPanelWidth, kPanelHeight, "MENU",
                               22.0f,       1.4f,         kFirstEntryY, kEntryStep,  kEntryScale};
  DrawMenuPanel(game, layout, kEntryTexts, kLeaveEntryCount, static_cast<int>(game.panels.leaveCursor));
}
