#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/log.h"
#include "platform/sdl/gl_program_cache.h"
#include "tests/support/headless_game.h"

namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t kKey = 0x0123456789abcdefull;

ProgramBinary Sample() {
  ProgramBinary binary;
  binary.format = 0x8741;
  binary.bytes = {'\0', 'b', 'i', 'n', '\xff', 'a', 'r', 'y'};
  return binary;
}

std::string FileBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

TEST(ProgramCache, WhatIsWrittenReadsBackForItsKeyAlone) {
  ScopedDataDir dir;
  const std::string file = (dir.Path() / "cache" / "quindle" / "gl_program.bin").string();
  ASSERT_TRUE(WriteProgramCache(file, kKey, Sample()));  // the folders are made
  ProgramBinary read;
  ASSERT_TRUE(ReadProgramCache(file, kKey, read));
  EXPECT_EQ(read.format, Sample().format);
  EXPECT_EQ(read.bytes, Sample().bytes);
  EXPECT_FALSE(ReadProgramCache(file, kKey + 1, read));
}

// Every damaged or foreign file is a miss, never a binary handed to the driver.
TEST(ProgramCache, AnyFileThatIsNotWholeAndOursIsAMiss) {
  ScopedDataDir dir;
  const fs::path good = dir.Path() / "good.bin";
  ASSERT_TRUE(WriteProgramCache(good.string(), kKey, Sample()));
  const std::string bytes = FileBytes(good);
  const std::string header = bytes.substr(0, 24);
  std::string zeroLength = bytes;
  zeroLength.replace(20, 4, std::string(4, '\0'));
  std::string hugeLength = bytes;
  hugeLength.replace(20, 4, "\xff\xff\xff\x7f");
  std::string otherMagic = bytes;
  otherMagic[0] = 'X';
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"empty", ""},
      {"header cut short", bytes.substr(0, 10)},
      {"header alone", header},
      {"binary cut short", bytes.substr(0, bytes.size() - 1)},
      {"bytes past the binary", bytes + "x"},
      {"zero length", zeroLength},
      {"length past any program", hugeLength},
      {"another file's magic", otherMagic},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = dir.Path() / "damaged.bin";
    WriteBytes(file, c.bytes);
    ProgramBinary read;
    EXPECT_FALSE(ReadProgramCache(file.string(), kKey, read));
    EXPECT_TRUE(read.bytes.empty());
  }
  ProgramBinary read;
  EXPECT_FALSE(ReadProgramCache((dir.Path() / "missing.bin").string(), kKey, read));
  EXPECT_FALSE(ReadProgramCache("", kKey, read));
}

TEST(ProgramCache, AFileThatCannotBeWrittenIsOneLogLine) {
  ScopedDataDir dir;
  WriteBytes(dir.Path() / "a file", "not a folder");
  const std::string file = (dir.Path() / "a file" / "gl_program.bin").string();
  ScopedLogCapture log;
  EXPECT_FALSE(WriteProgramCache(file, kKey, Sample()));
  EXPECT_EQ(log.Text(), "quindle: " + file + ": shader cache not written (" + std::strerror(ENOTDIR) + ")\n");
  EXPECT_EQ(FileBytes(dir.Path() / "a file"), "not a folder");
}

TEST(ProgramCache, TheKeyTellsWherePartsEnd) {
  EXPECT_NE(ProgramCacheKey({"ab", "c"}), ProgramCacheKey({"a", "bc"}));
  EXPECT_NE(ProgramCacheKey({"shader", "llvmpipe"}), ProgramCacheKey({"shader", "radeonsi"}));
  EXPECT_EQ(ProgramCacheKey({"shader", "llvmpipe"}), ProgramCacheKey({"shader", "llvmpipe"}));
}

}  // namespace
