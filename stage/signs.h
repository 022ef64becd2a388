#pragma once
#include "app/game.h"

// Billboards face along the heading the trailing camera sees: the one of
// five drawn frames back, taken before this frame's placement is recorded.
void AimBillboards(Game& game);
// The sign pass of a frame: the shadows it shows, and the glows of the
// pick-ups (a taken one bursts for ten frames, then its slot is free).
void AdvanceSignsAndShadows(Game& game);
void DrawSignsAndShadows(const Game& game);
// The audience bobs up and down, each member at its own pace.
void AdvanceAudience(Game& game);
void DrawAudience(const Game& game);
void ClearAudienceBob(Game& game);
