#pragma once
#include "game/game.h"

// Billboards face along the heading the trailing camera sees: the one of
// five steps back, taken before this step's placement is recorded.
void AimBillboards(Game& game);
// The sign pass of a step: the shadows it shows, and the glows of the
// pick-ups (a taken one bursts for ten steps, then its slot is free).
void StepSignsAndShadows(Game& game);
void DrawSignsAndShadows(const Game& game);
// The audience bobs up and down, each member at its own pace.
void StepAudience(Game& game);
void DrawAudience(const Game& game);
void ClearAudienceBob(Game& game);
