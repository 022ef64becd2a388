#pragma once
#include "game/game.h"

// The rules each state runs in an update.
void UpdateTitle(Game& game, bool freshEnter);
void UpdateStageSelect(Game& game, bool freshEnter);
// A retry's fly-in: a fresh Enter starts the run at once.
void UpdateStageIntro(Game& game, bool freshEnter);
// Control, physics and the race clock; they keep running after the goal.
void UpdateRun(Game& game, bool freshEnter);
// The run goes on under the panel; a fresh Enter shows every row, then leaves.
void UpdateGoal(Game& game, bool freshEnter);
