#include "stage/number_stream.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/log.h"
#include "tests/support/headless_game.h"

namespace {

namespace fs = std::filesystem;

// The largest placement file the stream takes.
constexpr std::size_t kCap = std::size_t{4} << 20;

NumberStream Over(const ScopedDataDir& dir, const std::string& text) {
  dir.WriteFile("numbers.txt", text);
  NumberStream stream;
  EXPECT_TRUE(stream.Open("numbers.txt"));
  return stream;
}

// Each bound of a 32-bit integer, and what is not a number at all. After a
// failed read the stream fails every read, so what follows the number shows
// whether the read stopped where it should.
TEST(NumberStream, AnIntegerReadsWithinThirtyTwoBitsAndNoFurther) {
  struct Case {
    const char* text;
    bool reads;
    std::int32_t value;
  };
  const Case cases[] = {
      {"2147483647", true, INT32_MAX},
      {"2147483648", false, 0},
      {"-2147483648", true, INT32_MIN},
      {"-2147483649", false, 0},
      {"99999999999999999999", false, 0},  // past a long as well
      {"-99999999999999999999", false, 0},
      {"0", true, 0},
      {"+17", true, 17},
      {"-0", true, 0},
      {" \t\n\r 42", true, 42},
      {"007", true, 7},  // decimal, not octal
      {"x1", false, 0},
      {"-", false, 0},
      {"+-1", false, 0},
      {"- 1", false, 0},
  };
  ScopedDataDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    NumberStream stream = Over(dir, std::string(c.text) + " 5");
    std::int32_t value = -99;
    EXPECT_EQ(stream.ReadInt(value), c.reads);
    if (c.reads) {
      EXPECT_EQ(value, c.value);
    } else {
      EXPECT_EQ(value, -99);  // left as it was
    }
    std::int32_t next = -99;
    EXPECT_EQ(stream.ReadInt(next), c.reads);  // the 5 after it, or nothing
    if (c.reads) {
      EXPECT_EQ(next, 5);
    }
  }
}

// A read takes the longest number at the cursor and leaves what follows.
TEST(NumberStream, AReadLeavesWhatFollowsItsNumber) {
  ScopedDataDir dir;
  NumberStream stream = Over(dir, "1.75 12abc");
  std::int32_t whole = 0;
  float rest = 0;
  ASSERT_TRUE(stream.ReadInt(whole));
  EXPECT_EQ(whole, 1);
  ASSERT_TRUE(stream.ReadFloat(rest));
  EXPECT_FLOAT_EQ(rest, 0.75f);
  ASSERT_TRUE(stream.ReadInt(whole));
  EXPECT_EQ(whole, 12);
  EXPECT_FALSE(stream.ReadInt(whole));
  EXPECT_FALSE(stream.ReadFloat(rest));
  for (const char* blank : {"", " \n\t "}) {
    NumberStream empty = Over(dir, blank);
    EXPECT_FALSE(empty.ReadInt(whole));
  }
}

TEST(NumberStream, AFloatMustBeFinite) {
  struct Case {
    const char* text;
    bool reads;
    float value;
  };
  const Case cases[] = {
      {"-12.5", true, -12.5f},
      {"3.4028234e38", true, 3.4028234e38f},
      {"1e39", false, 0},  // past the largest float
      {"-1e39", false, 0},
      {"nan", false, 0},
      {"inf", false, 0},
      {"-infinity", false, 0},
      {".", false, 0},
      {"e5", false, 0},
  };
  ScopedDataDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    NumberStream stream = Over(dir, std::string(c.text) + " 5");
    float value = -99;
    EXPECT_EQ(stream.ReadFloat(value), c.reads);
    EXPECT_FLOAT_EQ(value, c.reads ? c.value : -99.0f);
    std::int32_t next = 0;
    EXPECT_EQ(stream.ReadInt(next), c.reads);  // a failed read fails the rest
  }
}

// A file exactly at the cap opens; one byte past is refused with one line, as
// is anything that is not a regular file. A stream that did not open fails
// every read.
TEST(NumberStream, OpensOnlyARegularFileWithinTheCap) {
  ScopedDataDir dir;
  std::string atCap(kCap, ' ');
  atCap.replace(kCap - 3, 2, "42");
  dir.WriteFile("at_cap.txt", atCap);
  dir.WriteFile("past_cap.txt", atCap + " ");
  ASSERT_EQ(mkfifo("fifo.txt", 0600), 0);
  fs::create_symlink("/dev/zero", "zero.txt");
  {
    ScopedLogCapture log;
    NumberStream stream;
    ASSERT_TRUE(stream.Open("at_cap.txt"));
    std::int32_t value = 0;
    EXPECT_TRUE(stream.ReadInt(value));
    EXPECT_EQ(value, 42);
    EXPECT_EQ(log.Text(), "");
  }
  struct Case {
    const char* path;
    const char* why;
  };
  const Case cases[] = {
      {"past_cap.txt", "too large"},       {"fifo.txt", "not a regular file"},
      {"zero.txt", "not a regular file"},  {"data", "not a regular file"},
      {"missing.txt", "no such file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    ScopedLogCapture log;
    NumberStream stream;
    EXPECT_FALSE(stream.Open(c.path));
    EXPECT_EQ(log.Text(), std::string("quindle: ") + c.path + ": cannot load (" + c.why + ")\n");
    std::int32_t value = 0;
    float number = 0;
    EXPECT_FALSE(stream.ReadInt(value));
    EXPECT_FALSE(stream.ReadFloat(number));
  }
  NumberStream unopened;
  std::int32_t value = 0;
  EXPECT_FALSE(unopened.ReadInt(value));
}

}  // namespace
