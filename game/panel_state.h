#pragma once
#include <cstdint>

// The panels that stop the game while they are open.
enum class Panel : std::int32_t { None, Pause, QuitQuestion };

enum class PauseEntry : std::int32_t { Continue, Retry, StageSelect, QuitGame };
constexpr int kPauseEntryCount = 4;

struct PanelState {
  Panel open = Panel::None;
  PauseEntry pauseCursor = PauseEntry::Continue;
  bool quitCursorOnYes = false;  // No is the default
  bool questionFromPause = false;  // No goes back to the pause panel
};
