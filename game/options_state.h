#pragma once
#include <cstdint>

#include "game/settings.h"

// The options screen's pages, turned with Left and Right on the page's name.
enum class OptionsPage : std::int32_t { Display, Sound, Controls, Game };
constexpr int kOptionsPageCount = 4;

struct OptionsState {
  OptionsPage page = OptionsPage::Display;
  int row = 0;            // 0: the page's name; then its entries from 1
  bool fromPause = false;  // leaving goes back to the pause panel
  bool binding = false;    // waiting for the key or pad button for the row's game button
  Settings opened;         // the settings as the screen found them: leaving stores what differs
};
