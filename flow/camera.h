#pragma once
#include "app/game.h"

// Each state's view and projection for this frame; the step moves the camera
// on for the next one.
CameraMatrices TitleCamera(Game& game);  // orbits the title backdrop
CameraMatrices StageSelectCamera(Game& game);
// The fly-in towards the chosen diorama; its end starts the run.
CameraMatrices StageIntroCamera(Game& game);
CameraMatrices PlayCamera(Game& game);  // trails the ball
