/*
 * Draws sky and stage; the stage pass also steps the select row.
 */
#pragma once
#include "app/game.h"

void DrawBackdrop(Game& game);
void DrawStageScenery(Game& game);
