#pragma once

// Where the screen layer's 640 x 480 coordinates land in a frame: a centred
// 4:3 area as tall as the frame (as wide, where the frame is narrower than
// 4:3), and where the frame's own edges fall in those coordinates, for what
// belongs to the edges.
struct ScreenMapping {
  float scale = 1.0f;  // frame pixels per unit
  float left = 0.0f;   // the frame pixel at x = 0
  float top = 0.0f;    // the frame pixel at y = 0
  float edgeLeft = 0.0f;  // the frame's sides in the layer's units
  float edgeRight = 640.0f;
  float edgeTop = 0.0f;
  float edgeBottom = 480.0f;
};
