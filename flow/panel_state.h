#pragma once
#include <cstdint>

#include "flow/options_state.h"

// The panels that stop the game while they are open.
enum class Panel : std::int32_t { None, Pause, QuitQuestion, Options };

enum class PauseEntry : std::int32_t { Continue, Retry, StageSelect, Options, QuitGame };
constexpr int kPauseEntryCount = 5;

struct PanelState {
  Panel open = Panel::None;
  PauseEntry pauseCursor = PauseEntry::Continue;
  bool quitCursorOnYes = false;  // No is the default
  bool questionFromPause = false;  // No goes back to the pause panel
  OptionsState options;
};
