/*
 * Prints enum values as their integers through stream operators that cast the value and hand the
 * stream back, so output can be chained. They stand at global scope, outside any test's namespace,
 * so that argument-dependent lookup can reach them from inside gtest's templates.
 */
#pragma once
// Lets test messages and gtest's failure output show the game's enums as numbers.
#include <ostream>

#include "game/game_state.h"
#include "game/panel_state.h"
#include "game/screen_state.h"
#include "player/player.h"
#include "stage/items.h"
#include "stage/scenery_state.h"

// These are inline because several test sources include this header, and plain definitions would
// clash at link time.
inline std::ostream& operator<<(std::ostream& out, GameState state) {
  return out << static_cast<int>(state);
}
inline std::ostream& operator<<(std::ostream& out, BallKind kind) {
  return out << static_cast<int>(kind);
}
inline std::ostream& operator<<(std::ostream& out, ItemState state) {
  return out << static_cast<int>(state);
}
inline std::ostream& operator<<(std::ostream& out, Panel panel) {
  return out << static_cast<int>(panel);
}
inline std::ostream& operator<<(std::ostream& out, RacePhase phase) {
  return out << static_cast<int>(phase);
}
inline std::ostream& operator<<(std::ostream& out, SelectSlide slide) {
  return out << static_cast<int>(slide);
}
inline std::ostream& operator<<(std::ostream& out, BannerPhase phase) {
  return out << static_cast<int>(phase);
}
inline std::ostream& operator<<(std::ostream& out, DarkenPhase phase) {
  return out << static_cast<int>(phase);
}
inline std::ostream& operator<<(std::ostream& out, TallyPhase phase) {
  return out << static_cast<int>(phase);
}
