#pragma once
#include <string>

struct Game;

// A short message, such as "Ghost on"; '\n' breaks it into lines.
struct NoticeState {
  std::string text;
  int framesLeft = 0;
};

constexpr int kNoticeFrames = 125;  // about two seconds of steps

void ShowNotice(Game& game, const std::string& text);
// One frame less; runs under the panels too.
void CountDownNotice(Game& game);
// In a corner each screen keeps free, over a dark strip.
void DrawNotice(const Game& game);
