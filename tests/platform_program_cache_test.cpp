/*
 * Checks the file that stores compiled GL program binaries between runs. WriteProgramCache saves a
 * list of binaries under a key, and ReadProgramCache returns them only for that same key and a
 * file that is intact in every field. The tests cover the round trip, damaged copies of a good
 * file, paths that are not regular files, a failed write and the key itself. A miss must leave the
 * output list empty.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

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

// An arbitrary value; the tests need only that reads and writes agree on it.
constexpr std::uint64_t kKey = 0x0123456789abcdefull;

// Two programs of other formats and lengths, so that an entry read with
// another's length or in another order shows.
std::vector<ProgramBinary> Sample() {
  ProgramBinary first;
  first.format = 0x8741;
  // NUL and high bytes show that the data is treated as binary and not as text.
  first.bytes = {'\0', 'b', 'i', 'n', '\xff', 'a', 'r', 'y'};
  ProgramBinary second;
  second.format = 0x1234;
  second.bytes = {'s', 'e', 'c', 'o', 'n', 'd', '\0', '\x80', 'x', 'y', 'z'};
  return {first, second};
}

std::string FileBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
  // The temporary stream closes at the end of the statement, so the bytes are on file before the
  // next read. Opening it also truncates what an earlier case left there.
  std::ofstream(file, std::ios::binary) << bytes;
}

TEST(ProgramCache, WhatIsWrittenReadsBackForItsKeyAlone) {
  ScopedDataDir dir;
  const std::string file = (dir.Path() / "cache" / "quindle" / "gl_program.bin").string();
  ASSERT_TRUE(WriteProgramCache(file, kKey, Sample()));  // the folders are made
  std::vector<ProgramBinary> read;
  ASSERT_TRUE(ReadProgramCache(file, kKey, read));
  ASSERT_EQ(read.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(read[i].format, Sample()[i].format);
    EXPECT_EQ(read[i].bytes, Sample()[i].bytes);
  }
  std::vector<ProgramBinary> other;
  // The file is intact and only the key differs, so nothing may be returned.
  EXPECT_FALSE(ReadProgramCache(file, kKey + 1, other));
  EXPECT_TRUE(other.empty());
}

// Every damaged or foreign file is a miss, never a binary handed to the driver.
TEST(ProgramCache, AnyFileThatIsNotWholeAndOursIsAMiss) {
  ScopedDataDir dir;
  const fs::path good = dir.Path() / "good.bin";
  ASSERT_TRUE(WriteProgramCache(good.string(), kKey, Sample()));
  const std::string bytes = FileBytes(good);
  // Magic, key and count (20 bytes), then the first program's format and
  // length (the length at 24), its 8 bytes, the second's format and length
  // (the length at 40), its 11 bytes.
  const std::string header = bytes.substr(0, 20);
  // Works on a copy, so each case has exactly one damaged field. A word must be four bytes long,
  // or everything behind it would shift.
  const auto withWord = [&](std::size_t at, const std::string& word) {
    std::string changed = bytes;
    changed.replace(at, 4, word);
    return changed;
  };
  const std::string zero(4, '\0');
  // 0x7fffffff in little-endian order, the largest signed 32-bit value.
  const std::string huge = "\xff\xff\xff\x7f";
  std::string otherMagic = bytes;
  otherMagic[0] = 'X';
  std::string firstLayout = bytes;
  // The eighth and last byte of the magic tells the layouts apart; the other seven stay the same.
  firstLayout[7] = '1';
  struct Case {
    const char* name;
    std::string bytes;
  };
  // The count is at offset 16. The sample holds two programs, so a count of 3 makes the reader
  // look for an entry past the end. That word is built with an explicit length because its zero
  // bytes would otherwise end the literal.
  const Case cases[] = {
      {"empty", ""},
      {"header cut short", bytes.substr(0, 10)},
      {"header alone", header},
      {"a program's header cut short", bytes.substr(0, 22)},
      {"the last binary cut short", bytes.substr(0, bytes.size() - 1)},
      {"bytes past the last binary", bytes + "x"},
      {"no programs", withWord(16, zero)},
      {"more programs than it holds", withWord(16, std::string("\x03\0\0\0", 4))},
      {"a count past any set of programs", withWord(16, huge)},
      {"zero length", withWord(24, zero)},
      {"length past any program", withWord(40, huge)},
      {"another file's magic", otherMagic},
      {"the one-program layout", firstLayout},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = dir.Path() / "damaged.bin";
    WriteBytes(file, c.bytes);
    std::vector<ProgramBinary> read;
    EXPECT_FALSE(ReadProgramCache(file.string(), kKey, read));
    EXPECT_TRUE(read.empty());
  }
  std::vector<ProgramBinary> read;
  EXPECT_FALSE(ReadProgramCache((dir.Path() / "missing.bin").string(), kKey, read));
  EXPECT_FALSE(ReadProgramCache("", kKey, read));
}

// Something other than a cache file at its path must not hold up the start:
// a FIFO would block a plain open until a writer came, /dev/zero never ends.
TEST(ProgramCache, WhatIsNotARegularFileIsRefusedAtOnceWithOneLogLine) {
  ScopedDataDir dir;
  const fs::path fifo = dir.Path() / "fifo.bin";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const fs::path zero = dir.Path() / "zero.bin";
  // The link leads to a device, so the check has to judge the target and not the link.
  fs::create_symlink("/dev/zero", zero);
  const fs::path folder = dir.Path() / "folder.bin";
  fs::create_directory(folder);
  const fs::path huge = dir.Path() / "huge.bin";
  WriteBytes(huge, "");
  // One GiB by size but without stored data: the refusal has to come from the size alone.
  fs::resize_file(huge, std::uintmax_t{1} << 30);  // sparse: never read
  struct Case {
    fs::path path;
    const char* why;
  };
  const Case cases[] = {
      {fifo, "not a regular file"},
      {zero, "not a regular file"},
      {folder, "not a regular file"},
      {huge, "too large"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.string());
    ScopedLogCapture log;
    std::vector<ProgramBinary> read;
    EXPECT_FALSE(ReadProgramCache(c.path.string(), kKey, read));
    EXPECT_TRUE(read.empty());
    // Comparing the whole capture also proves that there is no second line.
    EXPECT_EQ(log.Text(), "quindle: " + c.path.string() + ": shader cache not read (" + c.why + ")\n");
  }
}

TEST(ProgramCache, AFileThatCannotBeWrittenIsOneLogLine) {
  ScopedDataDir dir;
  // A regular file where a folder is needed makes the path fail with ENOTDIR, which does not
  // depend on permissions.
  WriteBytes(dir.Path() / "a file", "not a folder");
  const std::string file = (dir.Path() / "a file" / "gl_program.bin").string();
  ScopedLogCapture log;
  EXPECT_FALSE(WriteProgramCache(file, kKey, Sample()));
  EXPECT_EQ(log.Text(), "quindle: " + file + ": shader cache not written (" + std::strerror(ENOTDIR) + ")\n");
  // The failed write must not replace the file that stood in its way.
  EXPECT_EQ(FileBytes(dir.Path() / "a file"), "not a folder");
}

TEST(ProgramCache, TheKeyTellsWherePartsEnd) {
  // Both lists join to "abc", so a key made from the joined text alone would be equal. The
  // boundaries between parts have to count as well.
  EXPECT_NE(ProgramCacheKey({"ab", "c"}), ProgramCacheKey({"a", "bc"}));
  EXPECT_NE(ProgramCacheKey({"shader", "llvmpipe"}), ProgramCacheKey({"shader", "radeonsi"}));
  // Equal parts must give an equal key, or no stored entry would ever be found again.
  EXPECT_EQ(ProgramCacheKey({"shader", "llvmpipe"}), ProgramCacheKey({"shader", "llvmpipe"}));
}

}  // namespace
