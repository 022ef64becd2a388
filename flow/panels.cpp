#include "flow/panels.h"

#include "flow/options_screen.h"

bool PanelOpen(const Game& game) { return game.panels.open != Panel::None; }

void OpenPausePanel(Game& game) {
  game.panels.open = Panel::Pause;
  game.panels.pauseCursor = PauseEntry::Continue;
}

void OpenQuitQuestion(Game& game) {
  PanelState& panels = game.panels;
  panels.questionFromPause = panels.open == Panel::Pause;
  panels.open = Panel::QuitQuestion;
  panels.quitCursorOnYes = false;
}

void ClosePanel(Game& game) {
  PanelState& panels = game.panels;
  if (panels.open == Panel::QuitQuestion && panels.questionFromPause) {
    panels.open = Panel::Pause;
    panels.questionFromPause = false;
    return;
  }
  panels.open = Panel::None;
  // The Enter that answered must not act again as a fresh press once the game runs.
  game.flow.enterWasDown = game.input.Held(Button::Enter);
}

void PressEscape(Game& game) {
  switch (game.panels.open) {
    case Panel::QuitQuestion:
    case Panel::Pause: ClosePanel(game); return;
    case Panel::Options: EscapeOptions(game); return;
    case Panel::None: break;
  }
  if (game.flow.gameState == GameState::Playing) {
    OpenPausePanel(game);
  } else {
    OpenQuitQuestion(game);
  }
}

void StepPanel(Game& game) {
  switch (game.panels.open) {
    case Panel::Pause: StepPausePanel(game); break;
    case Panel::QuitQuestion: StepQuitQuestion(game); break;
    case Panel::Options: StepOptions(game); break;
    case Panel::None: break;
  }
}

void DrawPanel(const Game& game) {
  switch (game.panels.open) {
    case Panel::Pause: DrawPausePanel(game); break;
    case Panel::QuitQuestion: DrawQuitQuestion(game); break;
    case Panel::Options: DrawOptions(game); break;
    case Panel::None: break;
  }
}
