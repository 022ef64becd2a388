#pragma once
#include "app/game.h"

// Each state's 3D scene: the advance moves it on by a frame, the draw shows it.
void AdvanceTitleScene(Game& game);
void DrawTitleScene(const Game& game);
void AdvanceStageSelectScene(Game& game);
void DrawStageSelectScene(const Game& game);
void AdvancePlayScene(Game& game);
void DrawPlayScene(const Game& game);
