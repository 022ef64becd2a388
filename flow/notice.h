#pragma once
#include <string>

#include "game/notice_state.h"

struct Game;


void ShowNotice(Game& game, const std::string& text);
// One frame less; runs under the panels too.
void CountDownNotice(Game& game);
void DrawNotice(const Game& game);
