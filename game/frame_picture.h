#pragma once
#include "game/screen_mapping.h"
#include "game/step_shown.h"
#include "platform/graphics_types.h"

struct CameraMatrices {
  Matrix view;
  Matrix projection;
};

// What the drawing shows: what the last step left to be seen (or, between
// two steps, what moves blended from the step before it), and the camera's
// matrices worked out from it. Made from the game by AdvancePicture, which
// changes nothing of the game, so it may be made any number of times between
// two steps. Drawing reads only this and the game's records.
struct FramePicture : StepShown {
  bool clearTarget = true;  // the intro keeps the back buffer's colour
  CameraMatrices camera;
  FrameSize frame;  // the back buffer's size this frame
  ScreenMapping screen;
};
