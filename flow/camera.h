#pragma once
#include "app/game.h"

// Each state's camera. The step records where the camera stands for this
// step and moves it on for the next; the view and projection are worked out
// from what it recorded.
void StepTitleCamera(Game& game);  // orbits the title backdrop
void StepStageSelectCamera(Game& game);
// The fly-in towards the chosen diorama; its end starts the run.
void StepStageIntroCamera(Game& game);
void StepPlayCamera(Game& game);  // trails the ball

CameraMatrices TitleCamera(const Game& game, const StepShown& shown);
CameraMatrices StageSelectCamera(const Game& game, const StepShown& shown);
CameraMatrices StageIntroCamera(const Game& game, const StepShown& shown);
CameraMatrices PlayCamera(const Game& game, const StepShown& shown);
