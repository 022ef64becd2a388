#include "records/score_file.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

#include "platform/file_read.h"
#include "platform/log.h"
#include "platform/safe_file.h"

namespace {
// Six numbers and two comments take a few dozen bytes; anything much larger
// is not a score file.
constexpr std::size_t kMaxScoreFileBytes = std::size_t{1} << 20;

// "// 最速タイム" and "// ハイスコア" in Shift-JIS.
constexpr char kFastestTimeComment[] =
    "// \x8d\xc5\x91\xac\x83\x5e\x83\x43\x83\x80";
constexpr char kHighScoreComment[] =
    "// \x83\x6e\x83\x43\x83\x58\x83\x52\x83\x41";

// What is kept of the last token read: whether it was exactly "//", and its
// value (sign, then leading digits, saturated to 32 bits).
struct Token {
  bool comment = false;
  bool number = false;  // a sign at most, then only digits
  std::int32_t value = 0;
};

bool IsSeparator(int c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

class TokenReader {
 public:
  explicit TokenReader(const std::string& text) : text_(text) {}

  // Reads the next token into `token`; false (token untouched) at the end.
  bool Next(Token& token) {
    int c = NextChar();
    while (c != EOF && IsSeparator(c)) c = NextChar();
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
    bool signed_ = false;
    bool inDigits = true;
    std::int64_t magnitude = 0;
    for (; c != EOF && !IsSeparator(c); c = NextChar(), ++length) {
      slashesOnly = slashesOnly && c == '/';
      if (!inDigits) continue;
      if (length == 0 && (c == '-' || c == '+')) {
        negative = c == '-';
        signed_ = true;
      } else if (c >= '0' && c <= '9') {
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > kMax + 1) magnitude = kMax + 1;  // saturate, never overflow
      } else {
        inDigits = false;
      }
    }
    token.comment = slashesOnly && length == 2;
    token.number = inDigits && length > (signed_ ? 1 : 0);
    const std::int64_t value = negative ? -magnitude : magnitude;
    token.value = static_cast<std::int32_t>(value > kMax ? kMax : (value < kMin ? kMin : value));
  }

  int NextChar() {
    return at_ < text_.size() ? static_cast<unsigned char>(text_[at_++]) : EOF;
  }

  const std::string& text_;
  std::size_t at_ = 0;
};

// How many value tokens were read, and how many of them were numbers.
struct TokenCount {
  int values = 0;
  int numbers = 0;
};

// Fills the entries in order; a comment eats the one token after it. At the
// end of the file the last value read repeats; after a bare "//" the rest is 0.

void FillEntries(TokenReader& reader, Token& buffer, std::int32_t (&entries)[3], TokenCount& count) {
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
    if (read) {
      ++count.values;
      if (buffer.number) ++count.numbers;
    }
    entries[filled++] = buffer.value;
  }
}

// The six entries, as the reader fills them. False when the text holds value
// tokens but not one of them is a number: not a records file at all (random
// bytes, another program's file). Text with no value token, or with some
// numbers among words, is read as it is.
bool ParseScoreText(const std::string& text, ScoreTable& table) {
  TokenReader reader(text);
  Token buffer;
  TokenCount count;
  FillEntries(reader, buffer, table.fastestTime, count);
  FillEntries(reader, buffer, table.highScore, count);
  return count.values == 0 || count.numbers > 0;
}

void ClearEntries(ScoreTable& table) {
  for (int i = 0; i < 3; ++i) table.fastestTime[i] = table.highScore[i] = 0;
}

}  // namespace

void LoadScoreFile(ScoreTable& table, const char* path) {
  std::string text;
  int error = 0;
  const FileReadResult read = ReadWholeFile(path, kMaxScoreFileBytes, text, &error);
  table.fileUnreadable = read != FileReadResult::Read && read != FileReadResult::Missing;
  if (read == FileReadResult::Missing) {
    LogFileProblem(path, "no records yet (no such file)");
  } else if (table.fileUnreadable) {
    LogFileProblem(path, std::string("cannot be read (") + FileReadProblem(read, error) +
                             "): records start at 0 and the file is never saved over");
  }
  if (!ParseScoreText(text, table)) {
    ClearEntries(table);
    LogFileProblem(path, "holds no records this game can read: records start at 0");
  }
}

ScoreFileOnDisk ReadScoreFileOnDisk(const char* path, ScoreTable& table, std::string& bytes,
                                    int* error) {
  ClearEntries(table);
  const FileReadResult read = ReadWholeFile(path, kMaxScoreFileBytes, bytes, error);
  if (read == FileReadResult::Missing) return ScoreFileOnDisk::Missing;
  if (read != FileReadResult::Read) return ScoreFileOnDisk::Unreadable;
  if (ParseScoreText(bytes, table)) return ScoreFileOnDisk::Records;
  ClearEntries(table);
  return ScoreFileOnDisk::NoRecords;
}

bool SaveScoreFile(const ScoreTable& table, const char* path) {
  char text[256];
  const int length = std::snprintf(
      text, sizeof text, "\r\n%s\r\n%d %d %d \r\n\r\n%s\r\n%d %d %d \r\n", kFastestTimeComment,
      static_cast<int>(table.fastestTime[0]), static_cast<int>(table.fastestTime[1]),
      static_cast<int>(table.fastestTime[2]), kHighScoreComment,
      static_cast<int>(table.highScore[0]), static_cast<int>(table.highScore[1]),
      static_cast<int>(table.highScore[2]));
  if (length < 0 || static_cast<std::size_t>(length) >= sizeof text) return false;
  if (table.fileUnreadable) return false;
  int error = 0;
  switch (ReplaceFileContents(path, text, static_cast<std::size_t>(length), &error)) {
    case FileReplaceResult::Written: return true;
    // A file made read-only, or no folder for it: the records stay in memory.
    case FileReplaceResult::ReadOnly:
    case FileReplaceResult::FolderMissing: return false;
    case FileReplaceResult::Failed: break;
  }
  LogFileProblem(path, std::string("cannot save the records (") + std::strerror(error) + ")");
  return false;
}

std::string PathBesideScoreFile(const std::string& scorePath, const std::string& name) {
  const std::size_t slash = scorePath.find_last_of('/');
  return (slash == std::string::npos ? std::string() : scorePath.substr(0, slash + 1)) + name;
}
