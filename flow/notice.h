#pragma once
#include <string>

#include "game/notice_state.h"

struct Game;


constexpr int kNoticeFrames = 125;  // about two seconds of steps

void ShowNotice(Game& game, const std::string& text);
// One frame less; runs under the panels too.
void CountDownNotice(Game& game);
// In a corner each screen keeps free, over a dark strip.
void DrawNotice(const Game& game);
