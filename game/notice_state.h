#pragma once
#include <string>

// A short line at the bottom of the screen, such as "Screenshot saved".
struct NoticeState {
  std::string text;
  int framesLeft = 0;
};
