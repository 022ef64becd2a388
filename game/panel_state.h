#pragma once
#include <cstdint>

#include "game/options_state.h"

// The panels that stop the game while they are open.
enum class Panel : std::int32_t { None, Pause, QuitQuestion, LeaveSelect, Options };

enum class PauseEntry : std::int32_t { Continue, Retry, StageSelect, Options, QuitGame };
constexpr int kPauseEntryCount = 5;

// Escape on the stage select: back to the title, or the quit question.
enum class LeaveEntry : std::int32_t { BackToTitle, QuitGame };
constexpr int kLeaveEntryCount = 2;

struct PanelState {
  Panel open = Panel::None;
  PauseEntry pauseCursor = PauseEntry::Continue;
  bool quitCursorOnYes = false;  // No is the default
  LeaveEntry leaveCursor = LeaveEntry::BackToTitle;
  Panel questionFrom = Panel::None;  // the panel No goes back to
  OptionsState options;
};
