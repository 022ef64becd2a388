#pragma once
#include "game/game.h"

// The sky around the scene of the state the frame is drawn for.
void DrawBackdrop(const Game& game);
// Stage select: Left and Right slide the row of dioramas, which spins on;
// the row is shown as it stood before the step.
void StepSelectRow(Game& game);
// The stage-select dioramas or the stage being played, by the frame's state.
void DrawStageScenery(const Game& game);
