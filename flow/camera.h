#pragma once
#include "app/game.h"

struct CameraMatrices {
  Matrix view;
  Matrix projection;
};

// The view and projection of the current state. Also steps the title orbit
// and the stage-intro fly-in, which may switch the state to Playing.
CameraMatrices StepCamera(Game& game);
