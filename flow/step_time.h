#pragma once
#include <cstdint>

// The game moves on in steps of this many milliseconds; a frame is drawn
// after each.
inline constexpr std::uint32_t kStepMs = 16;
