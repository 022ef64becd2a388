#pragma once
// One stage's placement file read into a fresh item set.
#include "fuzz/fuzz_scratch.h"
#include "platform/log.h"
#include "stage/placement_files.h"

namespace fuzz {

inline void ReadPlacement(const std::uint8_t* data, std::size_t size, const char* suffix,
                          void (*read)(ItemSet&, int)) {
  EnterScratchFolder();
  static ItemSet* items = new ItemSet;
  // The input picks the stage; the rest is the file.
  const int stage = size > 0 ? data[0] % 3 : 0;
  const std::string path = "data/txt/stage" + std::to_string(stage + 1) + suffix;
  WriteInput(path.c_str(), size > 0 ? data + 1 : data, size > 0 ? size - 1 : 0);
  ScopedLogCapture quiet;
  read(*items, stage);
}

}  // namespace fuzz
