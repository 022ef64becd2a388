#include "game/random.h"

void SeedRandom(RandomGenerator& random, std::uint32_t seed) { random.state = seed; }
std::int32_t NextRandom(RandomGenerator& random) {
  // The classic linear congruential step, giving 0..32767 like the C library's rand().
  random.state = random.state * 214013u + 2531011u;
  return static_cast<std::int32_t>((random.state >> 16) & 0x7fffu);
}
