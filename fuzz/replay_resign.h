#pragma once
// A replay's last four bytes are its checksum, so almost every mutation of a
// replay is refused before its fields are read. The mutator signs what it
// made, letting the fuzzer reach the run start and the records.
#include <cstddef>
#include <cstdint>

#include "records/replay_file.h"

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace fuzz {

inline std::size_t MutateAndResign(std::uint8_t* data, std::size_t size, std::size_t maxSize) {
  size = LLVMFuzzerMutate(data, size, maxSize);
  if (size < 8) return size;
  const std::uint32_t sum = ReplayChecksum(data, size - 4);
  for (int i = 0; i < 4; ++i) data[size - 4 + i] = static_cast<std::uint8_t>(sum >> (8 * i));
  return size;
}

}  // namespace fuzz
