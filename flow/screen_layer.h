#pragma once
#include "app/game.h"

// Everything drawn in screen space over the scene, in its fixed order. The
// advance moves it on by a frame (fades, banners, the tally, the title menu)
// and makes the state changes that follow from it; the draw only shows it.
void AdvanceScreenLayer(Game& game);
void DrawScreenLayer(const Game& game);
