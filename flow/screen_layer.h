#pragma once
#include "app/game.h"

// Everything drawn in screen space over the scene, in its fixed block order.
void DrawScreenLayer(Game& game);
