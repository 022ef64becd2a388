#pragma once
#include "game/game.h"

// Each state's camera. The step records where the camera stands for this
// step and moves it on for the next; the view and projection are worked out
// from what it recorded.
void StepTitleCamera(Game& game);  // orbits the title backdrop
void StepStageSelectCamera(Game& game);
// The fly-in towards the chosen diorama; its end starts the run.
void StepStageIntroCamera(Game& game);
void StepPlayCamera(Game& game);  // trails the ball

// `aspect` is the picture's width over its height, from the frame: the
// window never reaches the step.
CameraMatrices TitleCamera(const Game& game, const StepShown& shown, float aspect);
CameraMatrices StageSelectCamera(const Game& game, const StepShown& shown, float aspect);
CameraMatrices StageIntroCamera(const Game& game, const StepShown& shown, float aspect);
CameraMatrices PlayCamera(const Game& game, const StepShown& shown, float aspect);

// The scenes' projection for a picture of that aspect: the 4:3 picture's
// vertical field kept where it is wider (more is seen to the sides), its
// horizontal field where it is narrower.
Matrix SceneProjection(float aspect, float farPlane);
