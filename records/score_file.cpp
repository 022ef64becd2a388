#include "records/score_file.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <limits>

namespace {
// "// 最速タイム" and "// ハイスコア" in Shift-JIS.
constexpr char kFastestTimeComment[] =
    "// \x8d\xc5\x91\xac\x83\x5e\x83\x43\x83\x80";
constexpr char kHighScoreComment[] =
    "// \x83\x6e\x83\x43\x83\x58\x83\x52\x83\x41";

// What is kept of the last token read: whether it was exactly "//", and its
// value (sign, then leading digits, saturated to 32 bits).
struct Token {
  bool comment = false;
  std::int32_t value = 0;
};

bool IsSeparator(int c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

class TokenReader {
 public:
  explicit TokenReader(std::FILE* file) : file_(file) {}

  // Reads the next token into `token`; false (token untouched) at the end.
  bool Next(Token& token) {
    if (file_ == nullptr) return false;
    int c = std::fgetc(file_);
    while (c != EOF && IsSeparator(c)) c = std::fgetc(file_);
    if (c == EOF) return false;
    Parse(c, token);
    return true;
  }

 private:
  void Parse(int c, Token& token) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
    int length = 0;
    bool slashesOnly = true;
    bool negative = false;
    bool inDigits = true;
    std::int64_t magnitude = 0;
    for (; c != EOF && !IsSeparator(c); c = std::fgetc(file_), ++length) {
      slashesOnly = slashesOnly && c == '/';
      if (!inDigits) continue;
      if (length == 0 && (c == '-' || c == '+')) {
        negative = c == '-';
      } else if (c >= '0' && c <= '9') {
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > kMax + 1) magnitude = kMax + 1;  // saturate, never overflow
      } else {
        inDigits = false;
      }
    }
    token.comment = slashesOnly && length == 2;
    const std::int64_t value = negative ? -magnitude : magnitude;
    token.value = static_cast<std::int32_t>(value > kMax ? kMax : (value < kMin ? kMin : value));
  }

  std::FILE* file_;
};

// Fills the entries in order; a comment eats the one token after it. At the
// end of the file the last value read repeats; after a bare "//" the rest is 0.
void FillEntries(TokenReader& reader, Token& buffer, std::int32_t (&entries)[3]) {
  for (int filled = 0; filled < 3;) {
    const bool read = reader.Next(buffer);
    if (buffer.comment) {
      if (!read) {
        for (; filled < 3; ++filled) entries[filled] = 0;
        return;
      }
      reader.Next(buffer);
      continue;
    }
    entries[filled++] = buffer.value;
  }
}

bool WriteAll(std::FILE* file, const char* text, int length) {
  if (length < 0) return false;
  const std::size_t size = static_cast<std::size_t>(length);
  return std::fwrite(text, 1, size, file) == size;
}
}  // namespace

void LoadScoreFile(ScoreTable& table, const char* path) {
  std::FILE* file = std::fopen(path, "rb");
  TokenReader reader(file);
  Token buffer;
  FillEntries(reader, buffer, table.fastestTime);
  FillEntries(reader, buffer, table.highScore);
  if (file != nullptr) std::fclose(file);
}

bool SaveScoreFile(const ScoreTable& table, const char* path) {
  char text[256];
  const int length = std::snprintf(
      text, sizeof text, "\r\n%s\r\n%d %d %d \r\n\r\n%s\r\n%d %d %d \r\n", kFastestTimeComment,
      static_cast<int>(table.fastestTime[0]), static_cast<int>(table.fastestTime[1]),
      static_cast<int>(table.fastestTime[2]), kHighScoreComment,
      static_cast<int>(table.highScore[0]), static_cast<int>(table.highScore[1]),
      static_cast<int>(table.highScore[2]));
  char tempPath[4096];
  const int tempLength = std::snprintf(tempPath, sizeof tempPath, "%s.tmp", path);
  if (length < 0 || static_cast<std::size_t>(length) >= sizeof text || tempLength < 0 ||
      static_cast<std::size_t>(tempLength) >= sizeof tempPath) {
    return false;
  }

  // The old file stays until the new one is complete on disk.
  std::FILE* file = std::fopen(tempPath, "wb");
  if (file == nullptr) return false;
  bool written = WriteAll(file, text, length) && std::fflush(file) == 0;
  written = written && fsync(fileno(file)) == 0;
  written = (std::fclose(file) == 0) && written;
  if (written && std::rename(tempPath, path) == 0) return true;
  std::remove(tempPath);
  return false;
}
