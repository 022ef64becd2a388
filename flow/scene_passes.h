#pragma once
#include "game/game.h"

// Each state's 3D scene: the step moves it on, the draw shows it.
void StepTitleScene(Game& game);
void DrawTitleScene(const Game& game);
void StepStageSelectScene(Game& game);
void DrawStageSelectScene(const Game& game);
void StepPlayScene(Game& game);
void DrawPlayScene(const Game& game);
