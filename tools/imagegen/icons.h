#pragma once
#include "tools/imagegen/canvas.h"

namespace imagegen {

// The three juggling props, drawn in a square of `size` pixels centred on (cx, cy).
// Designed on a 64-pixel square.
void DrawMiniBallIcon(Canvas& canvas, float cx, float cy, float size);
void DrawPinIcon(Canvas& canvas, float cx, float cy, float size);
void DrawKnifeIcon(Canvas& canvas, float cx, float cy, float size);

}  // namespace imagegen
