/*
 * Runs the pause panel: the arrow keys move a cursor held in game.panels, and Enter acts on the
 * entry under it. Entries that return to play or change the state close the panel first, while the
 * options and the quit question open from the pause panel without closing it.
 */
#include "flow/menu_panel.h"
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
// In the order of PauseEntry, since the cursor's number picks the highlighted row.
constexpr const char* kEntryTexts[kPauseEntryCount] = {"Continue", "Retry", "Stage select",
                                                       "Options", "Quit game"};

PauseEntry Step(PauseEntry entry, int by) {
  // Adding the count keeps the sum from going negative, so the cursor wraps both ways: up from
  // entry 0 gives (0 - 1 + 5) % 5 = 4, and down from 4 gives 10 % 5 = 0.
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
    // Pause must still be the open panel here, because OpenQuitQuestion records it as the place
    // that No returns to.
    case PauseEntry::QuitGame: OpenQuitQuestion(game); break;
  }
}
}  // namespace

void StepPausePanel(Game& game) {
  const InputRecord& input = game.input;
  PanelState& panels = game.panels;
  if (input.Pressed(Button::Up)) panels.pauseCursor = Step(panels.pauseCursor, -1);
  if (input.Pressed(Button::Down)) panels.pauseCursor = Step(panels.pauseCursor, 1);
  // Comes after the cursor moves, so an arrow and Enter in the same frame choose the entry just
  // moved to.
  if (input.Pressed(Button::Enter)) Choose(game, panels.pauseCursor);
}

void DrawPausePanel(const Game& game) {
  const MenuPanelLayout layout{kPanelX,     kPanelY,      kPanelSize, kPanelHeight, "PAUSE",
                               30.0f,       1.6f,         kFirstEntryY, kEntryStep, kEntryScale};
  DrawMenuPanel(game, layout, kEntryTexts, kPauseEntryCount, static_cast<int>(game.panels.pauseCursor));
}
