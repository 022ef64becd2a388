// The replay reader, then a write of what it read: a replay that reads
// must encode and read back the same.
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "fuzz/replay_resign.h"
#include "records/replay_file.h"

// libFuzzer calls this in place of its own mutation. The buffer has room for maxSize bytes, and
// the result is the new size.
extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size,
                                               std::size_t maxSize, unsigned int) {
  return fuzz::MutateAndResign(data, size, maxSize);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Static, so each Replay is allocated once and reused for every input.
  static const auto read = std::make_unique<Replay>();
  static const auto again = std::make_unique<Replay>();
  // An input that does not decode is a normal outcome; after this point any failure aborts.
  if (DecodeReplay(data, size, *read) != ReplayProblem::None) return 0;
  std::vector<std::uint8_t> bytes;
  if (!EncodeReplay(*read, bytes)) std::abort();
  if (DecodeReplay(bytes.data(), bytes.size(), *again) != ReplayProblem::None) std::abort();
  // The held entries are compared over the first frameCount bytes, one a frame; what lies beyond
  // them is not part of the replay.
  if (again->frameCount != read->frameCount || again->stage != read->stage ||
      again->hundredths != read->hundredths || again->score != read->score ||
      again->formatVersion != read->formatVersion ||
      std::memcmp(&again->start, &read->start, sizeof(RunStart)) != 0 ||
      std::memcmp(again->held, read->held, static_cast<std::size_t>(read->frameCount)) != 0) {
    std::abort();
  }
  return 0;
}
