#include "platform/riff_reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "tests/support/headless_game.h"

namespace {

namespace fs = std::filesystem;

std::string Word(std::uint32_t value) {
  std::string bytes;
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xffu));
  return bytes;
}

// A chunk as stored: its code, the size it claims, its bytes, and the pad
// byte after an odd size.
std::string Chunk(const char* id, const std::string& data, bool pad = true) {
  std::string bytes = std::string(id, 4) + Word(static_cast<std::uint32_t>(data.size())) + data;
  if (pad && data.size() % 2 == 1) bytes.push_back('\0');
  return bytes;
}

std::string List(const char* id, const char* form, const std::string& chunks) {
  return Chunk(id, std::string(form, 4) + chunks);
}

class RiffReaderTest : public testing::Test {
 protected:
  // Opens a file holding bytes.
  void OpenBytes(const std::string& bytes) {
    dir_.WriteFile("file.riff", bytes);
    ASSERT_TRUE(reader.Open((dir_.Path() / "file.riff").c_str()));
    ASSERT_EQ(reader.FileSize(), bytes.size());
  }

  RiffReader reader;

 private:
  ScopedDataDir dir_;
};

// An odd-sized chunk is followed by its pad byte, and a whole LIST is passed
// over to the chunk behind it.
TEST_F(RiffReaderTest, FindChunkStepsOverPadBytesAndWholeLists) {
  const std::string odd = Chunk("odd ", "abc");  // 8 + 3 + pad
  const std::string list = List("LIST", "INFO", Chunk("INAM", "tune") + Chunk("ICMT", "x"));
  OpenBytes(List("RIFF", "WAVE", odd + list + Chunk("data", "12345")));
  RiffChunk riff;
  ASSERT_TRUE(reader.Descend(riff));
  EXPECT_EQ(riff.id, kRiffId);
  EXPECT_EQ(riff.formType, FourCc('W', 'A', 'V', 'E'));
  EXPECT_EQ(riff.dataOffset, 8u);
  EXPECT_EQ(reader.Position(), 12u);
  RiffChunk data;
  ASSERT_TRUE(reader.FindChunk(data, FourCc('d', 'a', 't', 'a'), riff));
  EXPECT_EQ(data.size, 5u);
  EXPECT_EQ(data.dataOffset, 12 + odd.size() + list.size() + 8);
  char bytes[5];
  ASSERT_EQ(reader.Read(bytes, 5), 5u);
  EXPECT_EQ(std::string(bytes, 5), "12345");
}

// Inside a LIST the search ends at the list's end: a chunk behind it is not
// the list's. Ascending from the list goes on behind it.
TEST_F(RiffReaderTest, ANestedListIsSearchedOnlyToItsOwnEnd) {
  const std::string list = List("LIST", "INFO", Chunk("INAM", "abc") + Chunk("ICMT", "notes"));
  OpenBytes(List("RIFF", "WAVE", list + Chunk("data", "12")));
  RiffChunk riff;
  ASSERT_TRUE(reader.Descend(riff));
  RiffChunk info;
  ASSERT_TRUE(reader.Descend(info));
  EXPECT_EQ(info.id, kListId);
  EXPECT_EQ(info.formType, FourCc('I', 'N', 'F', 'O'));
  RiffChunk comment;
  ASSERT_TRUE(reader.FindChunk(comment, FourCc('I', 'C', 'M', 'T'), info));  // past INAM's pad
  EXPECT_EQ(comment.size, 5u);
  ASSERT_TRUE(reader.Ascend(info));
  EXPECT_EQ(reader.Position(), 12 + list.size());
  RiffChunk data;
  ASSERT_TRUE(reader.Seek(info.dataOffset + 4) >= 0);
  EXPECT_FALSE(reader.FindChunk(data, FourCc('d', 'a', 't', 'a'), info));
  ASSERT_TRUE(reader.Seek(12 + list.size()) >= 0);
  EXPECT_TRUE(reader.FindChunk(data, FourCc('d', 'a', 't', 'a'), riff));
}

// A chunk may end exactly at the file's end (an odd last chunk may lack its
// pad byte); one that claims a byte more than the file holds is cut short.
TEST_F(RiffReaderTest, AscendTakesAChunkEndingAtTheFilesEndAndNotOneBytePast) {
  struct Case {
    const char* name;
    std::string file;     // a chunk "body" behind 12 bytes of RIFF header
    bool ascends;
    std::size_t endsAt;  // the position after Ascend
  };
  const std::string header = "RIFF" + Word(100) + "WAVE";
  const auto claiming = [](std::uint32_t size, const std::string& data) {
    return std::string("body") + Word(size) + data;
  };
  const Case cases[] = {
      {"even, at the end", header + claiming(4, "abcd"), true, 24},
      {"odd with its pad byte", header + claiming(3, "abc") + '\0', true, 24},
      {"odd without its pad byte, at the end", header + claiming(3, "abc"), true, 23},
      {"odd with its pad byte, more behind", header + claiming(3, "abc") + '\0' + "next", true, 24},
      {"one byte past the end", header + claiming(5, "abcd"), false, 0},
      {"empty", header + claiming(0, ""), true, 20},
      {"the largest size", header + claiming(UINT32_MAX, "abcd"), false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenBytes(c.file);
    ASSERT_EQ(reader.Seek(12), 12);
    RiffChunk body;
    ASSERT_TRUE(reader.Descend(body));
    EXPECT_EQ(body.dataOffset, 20u);
    EXPECT_EQ(reader.Ascend(body), c.ascends);
    if (c.ascends) {
      EXPECT_EQ(reader.Position(), c.endsAt);
    }
  }
}

// A parent that claims more than the file holds is searched to the file's
// end; a header cut short, or a LIST without its form type, is not a chunk.
TEST_F(RiffReaderTest, NothingIsReadPastTheFilesEnd) {
  struct Case {
    const char* name;
    std::string file;
  };
  const Case cases[] = {
      {"parent claims more, no such chunk", "RIFF" + Word(1000) + "WAVE" + Chunk("fmt ", "ab")},
      {"a header cut short behind a chunk", "RIFF" + Word(1000) + "WAVE" + Chunk("fmt ", "ab") + "dat"},
      {"a chunk whose end is past the file", "RIFF" + Word(1000) + "WAVE" + "fmt " + Word(50) + "ab"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenBytes(c.file);
    RiffChunk riff;
    ASSERT_TRUE(reader.Descend(riff));
    RiffChunk data;
    EXPECT_FALSE(reader.FindChunk(data, FourCc('d', 'a', 't', 'a'), riff));
    EXPECT_LE(reader.Position(), reader.FileSize());
  }
  OpenBytes("RIFF" + Word(4));
  RiffChunk riff;
  EXPECT_FALSE(reader.Descend(riff));  // no form type
  OpenBytes("RIFF");
  EXPECT_FALSE(reader.Descend(riff));  // no size
}

TEST_F(RiffReaderTest, ReadAndSeekStopAtTheFilesEnd) {
  OpenBytes("0123456789");
  char bytes[16];
  ASSERT_EQ(reader.Seek(7), 7);
  EXPECT_EQ(reader.Read(bytes, sizeof bytes), 3u);
  EXPECT_EQ(std::string(bytes, 3), "789");
  EXPECT_EQ(reader.Read(bytes, sizeof bytes), 0u);
  EXPECT_EQ(reader.Seek(10), 10);  // at the end
  EXPECT_EQ(reader.Seek(11), -1);  // one past it
  EXPECT_EQ(reader.Seek(-1), -1);
  EXPECT_EQ(reader.Position(), 10u);
}

TEST(RiffReader, OpensOnlyARegularFileWithinItsCap) {
  ScopedDataDir dir;
  dir.WriteFile("ten.riff", "0123456789");
  ASSERT_EQ(mkfifo("fifo.riff", 0600), 0);
  fs::create_symlink("/dev/zero", "zero.riff");
  struct Case {
    const char* path;
    std::uint64_t cap;
    FileReadResult result;
  };
  const Case cases[] = {
      {"ten.riff", 10, FileReadResult::Read},      {"ten.riff", 9, FileReadResult::TooLarge},
      {"fifo.riff", 100, FileReadResult::NotRegular}, {"zero.riff", 100, FileReadResult::NotRegular},
      {"data", 100, FileReadResult::NotRegular},   {"missing.riff", 100, FileReadResult::Missing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " cap " + std::to_string(c.cap));
    RiffReader reader;
    EXPECT_EQ(reader.Open(c.path, c.cap), c.result == FileReadResult::Read);
    EXPECT_EQ(reader.OpenResult(), c.result);
    EXPECT_EQ(reader.IsOpen(), c.result == FileReadResult::Read);
  }
}

}  // namespace
