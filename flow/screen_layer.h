#pragma once
#include "game/game.h"

// Everything drawn in screen space over the scene, in its fixed order. The
// step moves it on (fades, banners, the tally, the title menu) and makes the
// state changes that follow from it; the draw only shows it.
void StepScreenLayer(Game& game);
void DrawScreenLayer(const Game& game);
