#pragma once
#include <cstdint>

// The pseudo-random generator the falling leaves draw from: 0..32767 per call.
struct RandomGenerator {
  std::uint32_t state = 1;
};
void SeedRandom(RandomGenerator& random, std::uint32_t seed);
std::int32_t NextRandom(RandomGenerator& random);
