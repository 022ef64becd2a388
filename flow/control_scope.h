#pragma once
#include "game/game_state.h"
#include "player/player_control.h"

// On the title the performer only rocks in place; a run and its goal turn
// about; the screens between steer without it.
constexpr ControlScope ControlScopeFor(GameState state) {
  switch (state) {
    case GameState::Title:
    case GameState::TitleFadeOut:
      return ControlScope::RockInPlace;
    case GameState::Playing:
    case GameState::Goal:
      return ControlScope::Ride;
    default:
      return ControlScope::Steer;
  }
}
