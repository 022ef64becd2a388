#pragma once
#include <string>

struct Game;

// A short line at the bottom of the screen, such as "Screenshot saved".
struct NoticeState {
  std::string text;
  int framesLeft = 0;
};

void ShowNotice(Game& game, const std::string& text);
// One frame less; runs under the panels too.
void CountDownNotice(Game& game);
void DrawNotice(const Game& game);
