#pragma once
#include <cstdint>

enum class BallKind : std::int32_t {
  Normal = 0,
  Winged = 1,
  Heavy = 2,
  Fast = 3,
};

// Only these four balls can be shown, ridden and handed over at a stand; a
// number read from a placement file may be anything.
constexpr bool IsBallKind(BallKind kind) {
  return static_cast<std::int32_t>(kind) >= 0 && static_cast<std::int32_t>(kind) <= 3;
}
constexpr int IndexOf(BallKind kind) { return static_cast<int>(kind); }
