#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The linked GL programs kept on disk between starts, so that a later start
// hands the driver their binaries instead of compiling the shaders again. The
// binaries are the driver's own; the key ties them to the shaders' sources and
// to the driver that made them, so any change of either misses and recompiles.
struct ProgramBinary {
  std::uint32_t format = 0;  // the driver's binary format
  std::vector<char> bytes;
};

// FNV-1a over the parts, each ended by a zero byte.
std::uint64_t ProgramCacheKey(const std::vector<std::string_view>& parts);

// False when the file is missing, not a cache file, cut short, or made for
// another key: a miss, not an error. Also false, with one log line, when the
// path holds something that is not a regular file, is too large or cannot be
// read; that never blocks. Otherwise `out` holds the programs in the order
// they were written.
bool ReadProgramCache(const std::string& path, std::uint64_t key, std::vector<ProgramBinary>& out);

// Writes the file whole or not at all, making its folder; false and one log
// line when it cannot.
bool WriteProgramCache(const std::string& path, std::uint64_t key,
                       const std::vector<ProgramBinary>& binaries);
