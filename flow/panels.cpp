/*
 * Keeps one panel open at a time in game.panels.open and routes Escape, the frame step and drawing
 * to whichever it is. The quit question is the only nested case: it remembers the panel it was
 * asked from, and ClosePanel goes back there instead of to the game.
 */
#include "flow/panels.h"

#include "flow/options_screen.h"

bool PanelOpen(const Game& game) { return game.panels.open != Panel::None; }

void OpenPausePanel(Game& game) {
  game.panels.open = Panel::Pause;
  game.panels.pauseCursor = PauseEntry::Continue;
}

void OpenLeaveSelectPanel(Game& game) {
  game.panels.open = Panel::LeaveSelect;
  game.panels.leaveCursor = LeaveEntry::BackToTitle;
}

void OpenQuitQuestion(Game& game) {
  PanelState& panels = game.panels;
  // Must be read before open is overwritten on the next line. With no panel open it stores None,
  // and a later ClosePanel then returns to the game.
  panels.questionFrom = panels.open;
  panels.open = Panel::QuitQuestion;
  panels.quitCursorOnYes = false;
}

void ClosePanel(Game& game) {
  PanelState& panels = game.panels;
  // Answering No to a question asked from a panel only steps back one level. The game stays
  // stopped, so enterWasDown is left alone on this path.
  if (panels.open == Panel::QuitQuestion && panels.questionFrom != Panel::None) {
    panels.open = panels.questionFrom;
    panels.questionFrom = Panel::None;
    return;
  }
  panels.open = Panel::None;
  // The Enter that answered must not act again as a fresh press once the game runs.
  game.flow.enterWasDown = game.input.Held(Button::Enter);
}

void PressEscape(Game& game) {
  switch (game.panels.open) {
    case Panel::QuitQuestion:
    case Panel::Pause:
    // For the quit question this is the same as answering No.
    case Panel::LeaveSelect: ClosePanel(game); return;
    case Panel::Options: EscapeOptions(game); return;
    case Panel::None: break;
  }
  switch (game.flow.gameState) {
    case GameState::Playing: OpenPausePanel(game); break;
    case GameState::StageSelect: OpenLeaveSelectPanel(game); break;
    default: OpenQuitQuestion(game); break;
  }
}

void StepPanel(Game& game) {
  switch (game.panels.open) {
    case Panel::Pause: StepPausePanel(game); break;
    case Panel::QuitQuestion: StepQuitQuestion(game); break;
    case Panel::LeaveSelect: StepLeaveSelectPanel(game); break;
    case Panel::Options: StepOptions(game); break;
    case Panel::None: break;
  }
}

void DrawPanel(const Game& game) {
  switch (game.panels.open) {
    case Panel::Pause: DrawPausePanel(game); break;
    case Panel::QuitQuestion: DrawQuitQuestion(game); break;
    case Panel::LeaveSelect: DrawLeaveSelectPanel(game); break;
    case Panel::Options: DrawOptions(game); break;
    case Panel::None: break;
  }
}
