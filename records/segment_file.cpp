/*
 * Keeps the best time for each segment of three stages as lines of text, and reconciles the copy
 * in memory with the one on disk. Loading reads the whole file and sends it through
 * ParseSegmentText, which judges it one line at a time. Saving takes the lock, clears old
 * temporaries, merges the disk's bests into the caller's table, and only then formats and replaces
 * the file. Because the merge works on the caller's table, the bests it took in stay there even
 * when the write fails.
 */
#include "records/segment_file.h"

#include <cstring>
#include <vector>

#include "platform/file_read.h"
#include "platform/log.h"
#include "platform/safe_file.h"
#include "records/records_lock.h"
#include "records/score_file.h"

namespace {

// Three short lines and two comments; a file far larger is not this one,
// whatever a hand edit added.
constexpr std::size_t kMaxSegmentFileBytes = std::size_t{64} << 10;

constexpr char kHeader[] =
    "# QUINDLE best segments: hundredths of a second over each stretch of a stage,\n"
    "# from the start to the first split point, between split points, and from the last to the goal.\n";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Splits a line into words at spaces and tabs.
class Words {
 public:
  // Only a view is kept, so the line's text has to outlive this object and the words it hands out.
  explicit Words(std::string_view line) : line_(line) {}

  // The next word; empty at the end of the line.
  std::string_view Next() {
    while (at_ < line_.size() && IsBlank(line_[at_])) ++at_;
    const std::size_t start = at_;
    while (at_ < line_.size() && !IsBlank(line_[at_])) ++at_;
    // At the end of the line start equals the size, which substr accepts and answers with an empty
    // word; callers rely on that to notice missing words.
    return line_.substr(start, at_ - start);
  }

 private:
  std::string_view line_;
  std::size_t at_ = 0;
};

// Digits only, from 0 to most; false for anything else (a sign, a word, too large).
bool ReadNumber(std::string_view word, std::int32_t most, std::int32_t& value) {
  if (word.empty()) return false;
  std::int64_t number = 0;
  for (const char c : word) {
    if (c < '0' || c > '9') return false;
    number = number * 10 + (c - '0');
    // Checking after each digit stops a long run of digits before it can overflow: with most at
    // 60000, number never passes 600009. Leading zeros are accepted, so "007" reads as 7.
    if (number > most) return false;
  }
  value = static_cast<std::int32_t>(number);
  return true;
}

// 0 to 2 for "stage1" to "stage3", else -1.
int StageNamed(std::string_view word) {
  // The exact length makes word[5] valid and also turns away names such as "stage12".
  if (word.size() != 6 || word.substr(0, 5) != "stage") return -1;
  const char digit = word[5];
  return digit >= '1' && digit <= '3' ? digit - '1' : -1;
}

// Blank lines and comments are kept apart from LeftOut because only LeftOut lines are counted and
// reported.
enum class LineKind { Blank, Read, LeftOut };

// One line, CR stripped. A stage line is taken whole or not at all.
LineKind ParseLine(std::string_view line, SegmentTable& table, bool (&seen)[3]) {
  Words words(line);
  const std::string_view first = words.Next();
  if (first.empty() || first[0] == '#') return LineKind::Blank;
  const int stage = StageNamed(first);
  // The first good line for a stage wins. A refused line does not set seen, so a later good line
  // for the same stage is still taken.
  if (stage < 0 || seen[stage]) return LineKind::LeftOut;
  std::int32_t count = 0;
  if (!ReadNumber(words.Next(), kSegmentCapacity, count)) return LineKind::LeftOut;
  // Times are gathered here first, so a bad word halfway leaves the table untouched. "stage2 3 512
  // 640" fails on its third time, where Next gives an empty word.
  std::int32_t times[kSegmentCapacity] = {};
  for (int i = 0; i < count; ++i) {
    if (!ReadNumber(words.Next(), kLongestSegment, times[i])) return LineKind::LeftOut;
  }
  // An extra word means the count and the times disagree, so the whole line is refused.
  if (!words.Next().empty()) return LineKind::LeftOut;
  seen[stage] = true;
  table.segmentCount[stage] = count;
  // Copies the full capacity, so slots past count become 0.
  for (int i = 0; i < kSegmentCapacity; ++i) table.best[stage][i] = times[i];
  return LineKind::Read;
}

bool IsCount(std::int32_t count) { return count >= 1 && count <= kSegmentCapacity; }
bool IsBest(std::int32_t time) { return time > 0 && time <= kLongestSegment; }

// ": left out" and the like, after what was not read.
std::string LeftOutText(const LinesLeftOut& leftOut, const char* consequence) {
  const std::string what = leftOut.count == 1
                               ? "line " + std::to_string(leftOut.first) + " is"
                               : std::to_string(leftOut.count) + " lines are";
  std::string text = what + " not a stage's best segments";
  if (leftOut.count > 1) text += " (the first is line " + std::to_string(leftOut.first) + ")";
  return text + ": " + consequence;
}

void TakeLock(FileLock& lock, const std::string& path, const LockPatience& patience) {
  TakeSaveLock(lock, path + ".lock", "the best segments", patience);
}

void ClearDeadTemporaries(const std::string& path) {
  std::vector<std::string> removed;
  RemoveDeadTemporaries(path.c_str(), &removed);
  for (const std::string& left : removed) LogFileProblem(left, "removed: left by a game that died while saving");
}

// Merges what is on disk into table; false when the file must not be saved over.
bool MergeFromDisk(SegmentTable& table, const std::string& path) {
  std::string text;
  int error = 0;
  const FileReadResult read = ReadWholeFile(path.c_str(), kMaxSegmentFileBytes, text, &error);
  // With no file there is nothing to merge, and the save may go on to create one.
  if (read == FileReadResult::Missing) return true;
  if (read != FileReadResult::Read) {
    LogFileProblem(path, std::string("cannot be read now (") + FileReadProblem(read, error) +
                             "); the best segments are not saved over it");
    // Stops the save: replacing a file whose bests could not be merged would lose them.
    return false;
  }
  SegmentTable onDisk;
  LinesLeftOut leftOut;
  // Lines left out do not block the save, but they disappear from the file, since the new text is
  // built from the table alone.
  if (!ParseSegmentText(text, onDisk, &leftOut)) {
    LogFileProblem(path, LeftOutText(leftOut, "not kept in the saved file"));
  }
  MergeSegments(table, onDisk);
  return true;
}

}  // namespace

std::string SegmentFilePathBeside(const std::string& scorePath) {
  return PathBesideScoreFile(scorePath, "best_segments.txt");
}

std::string SegmentFileText(const SegmentTable& table) {
  std::string text = kHeader;
  for (int stage = 0; stage < 3; ++stage) {
    const std::int32_t count = table.segmentCount[stage];
    // A count outside 1 to kSegmentCapacity gets no line, which a later read takes as a stage
    // without bests.
    if (!IsCount(count)) continue;
    text += "stage" + std::to_string(stage + 1) + " " + std::to_string(count);
    for (int i = 0; i < count; ++i) {
      const std::int32_t time = table.best[stage][i];
      // A segment without a best still needs its 0, or the times after it would shift: 512, none,
      // 640 becomes "stage1 3 512 0 640".
      text += " " + std::to_string(IsBest(time) ? time : 0);
    }
    text += "\n";
  }
  return text;
}

bool ParseSegmentText(std::string_view text, SegmentTable& table, LinesLeftOut* leftOut) {
  table = SegmentTable{};
  LinesLeftOut found;
  bool seen[3] = {};
  int number = 0;
  while (!text.empty()) {
    ++number;
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // Without a final newline the rest of the text is the last line; with one, the text is now
    // empty and no extra line is counted.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (ParseLine(line, table, seen) != LineKind::LeftOut) continue;
    if (found.count++ == 0) found.first = number;
  }
  if (leftOut != nullptr) *leftOut = found;
  return found.count == 0;
}

bool LoadSegmentFile(SegmentTable& table, const std::string& path) {
  table = SegmentTable{};
  std::string text;
  int error = 0;
  const FileReadResult read = ReadWholeFile(path.c_str(), kMaxSegmentFileBytes, text, &error);
  if (read == FileReadResult::Missing) return true;
  if (read != FileReadResult::Read) {
    LogFileProblem(path, std::string("cannot be read (") + FileReadProblem(read, error) +
                             "): best segments start empty");
    return false;
  }
  LinesLeftOut leftOut;
  // Even when this returns false, the table holds the stages whose lines were good.
  if (ParseSegmentText(text, table, &leftOut)) return true;
  LogFileProblem(path, LeftOutText(leftOut, "left out"));
  return false;
}

void MergeSegments(SegmentTable& table, const SegmentTable& other) {
  for (int stage = 0; stage < 3; ++stage) {
    std::int32_t& count = table.segmentCount[stage];
    const std::int32_t theirCount = other.segmentCount[stage];
    if (count != theirCount) {
      if (IsCount(count)) continue;
      count = theirCount;
      for (int i = 0; i < kSegmentCapacity; ++i) table.best[stage][i] = other.best[stage][i];
      continue;
    }
    if (!IsCount(count)) continue;
    for (int i = 0; i < count; ++i) {
      const std::int32_t theirs = other.best[stage][i];
      std::int32_t& ours = table.best[stage][i];
      // A time of 0 or below never replaces a best: ours 500 against 0 stays 500, ours 0 against
      // 512 becomes 512, and ours 500 against 480 becomes 480.
      if (theirs > 0 && (ours <= 0 || theirs < ours)) ours = theirs;
    }
  }
}

bool SaveSegmentFile(SegmentTable& table, const std::string& path, const LockPatience& patience) {
  // Declared at function scope to span the read, the merge and the write. Otherwise two games
  // could both read the old file, and the later write would drop the earlier one's bests.
  FileLock lock;
  TakeLock(lock, path, patience);
  ClearDeadTemporaries(path);
  if (!MergeFromDisk(table, path)) return false;
  const std::string text = SegmentFileText(table);
  int error = 0;
  switch (ReplaceFileContents(path.c_str(), text.data(), text.size(), &error)) {
    case FileReplaceResult::Written: return true;
    // Frozen by its owner, or no folder for it: the bests stay in memory.
    case FileReplaceResult::ReadOnly:
    case FileReplaceResult::FolderMissing: return false;
    case FileReplaceResult::Failed: break;
  }
  LogFileProblem(path, std::string("cannot save the best segments (") + std::strerror(error) + ")");
  return false;
}
