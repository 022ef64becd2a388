/*
 * Feeds each input to ReadAudienceFile as a stage's placement file.
 */
#include "fuzz/placement_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::ReadPlacement(data, size, "_human.txt", &ReadAudienceFile);
  return 0;
}
