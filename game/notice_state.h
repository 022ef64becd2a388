#pragma once
#include <string>

// A short message, such as "Ghost on"; '\n' breaks it into lines.
struct NoticeState {
  std::string text;
  int framesLeft = 0;
};
