#pragma once
#include "game/game.h"

// The pause panel (Escape while riding), the stage select's way out (Escape
// there: back to the title or quit) and the quit question (Escape anywhere
// else, or the title's quit entry); the options screen (from the title and
// the pause panel). While one is open no update runs
// and the picture stands still; the race clock does not count.
bool PanelOpen(const Game& game);
void OpenPausePanel(Game& game);
void OpenLeaveSelectPanel(Game& game);
void OpenQuitQuestion(Game& game);
// Escape: opens the state's panel, or answers the one that is open (No, Continue).
void PressEscape(Game& game);
// One frame of the open panel: its keys from the input record.
void StepPanel(Game& game);
// The open panel over the picture.
void DrawPanel(const Game& game);

// Each panel's own part.
void StepPausePanel(Game& game);
void DrawPausePanel(const Game& game);
void StepLeaveSelectPanel(Game& game);
void DrawLeaveSelectPanel(const Game& game);
void StepQuitQuestion(Game& game);
void DrawQuitQuestion(const Game& game);
void ClosePanel(Game& game);
