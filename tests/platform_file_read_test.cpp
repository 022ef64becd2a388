#include "platform/file_read.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "tests/support/headless_game.h"
#include "tests/support/unprivileged.h"

namespace {

namespace fs = std::filesystem;

// Bytes that differ from one place to the next, so a short or shifted read shows.
std::string Pattern(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>('a' + i % 23);
  return bytes;
}

struct SizeCase {
  std::size_t size;
  std::size_t cap;
  FileReadResult result;
};

// At the cap a file reads whole; one byte past it, it is refused. The sizes
// about 4096 cross the first step of the growing read.
constexpr SizeCase kSizes[] = {
    {0, 0, FileReadResult::Read},           {1, 0, FileReadResult::TooLarge},
    {99, 100, FileReadResult::Read},        {100, 100, FileReadResult::Read},
    {101, 100, FileReadResult::TooLarge},   {4096, 4096, FileReadResult::Read},
    {4097, 4096, FileReadResult::TooLarge}, {4097, 4097, FileReadResult::Read},
    {8193, 8193, FileReadResult::Read},     {8193, 8192, FileReadResult::TooLarge},
};

TEST(FileRead, EachWayOfOpeningTakesAFileAtItsCapAndRefusesOneBytePast) {
  ScopedDataDir dir;
  for (const SizeCase& c : kSizes) {
    SCOPED_TRACE(std::to_string(c.size) + " bytes, cap " + std::to_string(c.cap));
    const std::string bytes = Pattern(c.size);
    dir.WriteFile("file.bin", bytes);
    const std::string path = (dir.Path() / "file.bin").string();

    std::string read = "left from before";
    EXPECT_EQ(ReadWholeFile(path.c_str(), c.cap, read), c.result);
    EXPECT_EQ(read, c.result == FileReadResult::Read ? bytes : "");

    FileReadResult result = FileReadResult::Failed;
    const int fd = OpenRegularFileDescriptor(path.c_str(), c.cap, result);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(fd >= 0, c.result == FileReadResult::Read);
    if (fd >= 0) close(fd);

    result = FileReadResult::Failed;
    std::FILE* file = OpenRegularFile(path.c_str(), c.cap, result);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(file != nullptr, c.result == FileReadResult::Read);
    if (file != nullptr) std::fclose(file);
  }
}

// An open descriptor has no size to check beforehand (a pipe here, as the
// mesh helper's is): the cap holds while it is read.
TEST(FileRead, AnOpenDescriptorIsCutOffOneBytePastTheCap) {
  for (const SizeCase& c : kSizes) {
    SCOPED_TRACE(std::to_string(c.size) + " bytes, cap " + std::to_string(c.cap));
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    const std::string bytes = Pattern(c.size);
    ASSERT_EQ(write(ends[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    close(ends[1]);
    std::string read = "left from before";
    EXPECT_EQ(ReadOpenFile(ends[0], c.cap, read), c.result);
    EXPECT_EQ(read, c.result == FileReadResult::Read ? bytes : "");
    close(ends[0]);
  }
}

// A file checked at its open and grown before it is read is still held to
// the cap; the read starts where the descriptor stands.
TEST(FileRead, AFileThatGrowsPastTheCapAfterItsOpenIsRefused) {
  ScopedDataDir dir;
  dir.WriteFile("growing.bin", Pattern(100));
  const std::string path = (dir.Path() / "growing.bin").string();
  FileReadResult result = FileReadResult::Failed;
  int fd = OpenRegularFileDescriptor(path.c_str(), 100, result);
  ASSERT_GE(fd, 0);
  const int writer = open(path.c_str(), O_WRONLY | O_APPEND);
  ASSERT_GE(writer, 0);
  ASSERT_EQ(write(writer, "!", 1), 1);
  close(writer);
  std::string read;
  EXPECT_EQ(ReadOpenFile(fd, 100, read), FileReadResult::TooLarge);
  EXPECT_TRUE(read.empty());
  ASSERT_EQ(lseek(fd, 1, SEEK_SET), 1);
  EXPECT_EQ(ReadOpenFile(fd, 100, read), FileReadResult::Read);
  EXPECT_EQ(read, Pattern(100).substr(1) + "!");
  close(fd);
}

// Only a regular file is read, and nothing else blocks or is read without end.
TEST(FileRead, OnlyARegularFileIsReadAndNothingElseBlocks) {
  ScopedDataDir dir;
  dir.WriteFile("plain.txt", "plain");
  ASSERT_EQ(mkfifo("fifo", 0600), 0);
  fs::create_directory("folder");
  fs::create_symlink("/dev/zero", "zero");
  fs::create_symlink("plain.txt", "link");
  fs::create_symlink("nowhere.txt", "dangling");
  struct Case {
    const char* path;
    FileReadResult result;
  };
  const Case cases[] = {
      {"plain.txt", FileReadResult::Read},
      {"link", FileReadResult::Read},  // a link is followed; its target is checked
      {"fifo", FileReadResult::NotRegular},
      {"folder", FileReadResult::NotRegular},
      {"zero", FileReadResult::NotRegular},
      {"/dev/zero", FileReadResult::NotRegular},
      {"/dev/null", FileReadResult::NotRegular},
      {"missing.txt", FileReadResult::Missing},
      {"dangling", FileReadResult::Missing},
      {"plain.txt/inside", FileReadResult::Missing},  // a file is not a folder
      {nullptr, FileReadResult::Missing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path != nullptr ? c.path : "(null)");
    std::string read = "left from before";
    EXPECT_EQ(ReadWholeFile(c.path, 1024, read), c.result);
    EXPECT_EQ(read, c.result == FileReadResult::Read ? "plain" : "");
    FileReadResult result = FileReadResult::Failed;
    std::FILE* file = OpenRegularFile(c.path, 1024, result);
    EXPECT_EQ(result, c.result);
    if (file != nullptr) std::fclose(file);
    EXPECT_EQ(IsRegularFile(c.path), c.result == FileReadResult::Read);
  }
  EXPECT_EQ(fs::status("fifo").type(), fs::file_type::fifo);
}

TEST(FileRead, AFileThatMayNotBeReadFailsWithItsErrno) {
  ScopedDataDir dir;
  dir.WriteFile("locked.txt", "secret");
  ASSERT_EQ(chmod("locked.txt", 0), 0);
  const int outcome = RunUnprivileged([] {
    std::string read = "left from before";
    int error = 0;
    const FileReadResult result = ReadWholeFile("locked.txt", 1024, read, &error);
    return result == FileReadResult::Failed && error == EACCES && read.empty() ? 0 : 1;
  });
  if (outcome < 0) GTEST_SKIP() << "cannot give up root here";
  EXPECT_EQ(outcome, 0);
}

TEST(FileRead, EachProblemReadsAsTheEndOfALogLine) {
  struct Case {
    FileReadResult result;
    int error;
    std::string text;
  };
  const Case cases[] = {
      {FileReadResult::Read, 0, "read"},
      {FileReadResult::Missing, 0, "no such file"},
      {FileReadResult::NotRegular, 0, "not a regular file"},
      {FileReadResult::TooLarge, 0, "too large"},
      {FileReadResult::Failed, EACCES, std::strerror(EACCES)},
      {FileReadResult::Failed, 0, "cannot be read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FileReadProblem(c.result, c.error), c.text);
  }
}

}  // namespace
