#pragma once
#include <cstdint>

// The game moves on in steps of this many milliseconds of real time,
// whenever frames are drawn.
inline constexpr std::uint32_t kStepMs = 16;
inline constexpr std::uint64_t kStepUs = std::uint64_t{kStepMs} * 1000u;
