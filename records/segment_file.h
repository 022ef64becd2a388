#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/file_lock.h"
#include "records/segment_table.h"

// No segment of any stage takes ten minutes; a longer time in the file is a
// broken or mistyped one.
constexpr std::int32_t kLongestSegment = 60000;

// best_segments.txt in the folder that holds the score file.
std::string SegmentFilePathBeside(const std::string& scorePath);

// The file's text: two comment lines, then "stageN <count> <time>..." for
// each stage with a count. Only what a read takes back is written: a time
// that is no best (0 or below, or over kLongestSegment) is written as 0.
std::string SegmentFileText(const SegmentTable& table);

// The lines a read left out: blank and comment ("#") lines are not counted.
struct LinesLeftOut {
  int count = 0;
  int first = 0;  // its number, from 1
};

// Fills table (emptied first) from the text: lines in any order, LF or CRLF.
// A line that is not "stageN <count> <count times>" with N 1 to 3, count 0 to
// kSegmentCapacity and each time 0 to kLongestSegment is left out and its
// stage stays empty; so is a stage's second line. True when none was left out.
bool ParseSegmentText(std::string_view text, SegmentTable& table, LinesLeftOut* leftOut = nullptr);

// Reads the file into table (emptied first). A missing file is no bests yet,
// quietly. A file that cannot be read gives none; one with lines that are
// not read gives the rest; either with one line. True when nothing was logged.
bool LoadSegmentFile(SegmentTable& table, const std::string& path);

// Keeps in table, stage by stage, the better of its bests and other's. When
// the counts differ the two are of different courses: the table's count (its
// course now) stays with its times, and only a table with no count takes
// other's whole. Equal counts keep, segment by segment, the lower time above 0.
void MergeSegments(SegmentTable& table, const SegmentTable& other);

// Saves after a run when other games may save into the same folder at the
// same moment. Under a lock on "<path>.lock" it clears temporaries dead
// processes left, reads the file on disk now and merges it into table, and
// writes the merge crash-safely. A file on disk that cannot be read is not
// saved over; a file its owner made read-only, or a missing folder, is left
// as it is without a word; anything else that fails is one line and keeps
// the old file. When the lock cannot be had the save goes ahead without it,
// with one line. True when the file was written.
bool SaveSegmentFile(SegmentTable& table, const std::string& path, const LockPatience& patience = {});
