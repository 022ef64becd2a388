#pragma once
// Every reader takes a path: each input is written to one scratch folder
// that becomes the working directory, with the game's data folders in it.
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace fuzz {

inline void EnterScratchFolder() {
  static bool entered = false;
  if (entered) return;
  char pattern[] = "/tmp/quindle-fuzz-XXXXXX";
  const char* folder = mkdtemp(pattern);
  if (folder == nullptr || chdir(folder) != 0) std::abort();
  for (const char* sub : {"data", "data/x_file", "data/img", "data/sound", "data/txt"}) {
    if (mkdir(sub, 0755) != 0) std::abort();
  }
  entered = true;
}

inline void WriteInput(const char* path, const std::uint8_t* data, std::size_t size) {
  std::FILE* file = std::fopen(path, "wb");
  if (file == nullptr) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
  std::fclose(file);
}

}  // namespace fuzz
