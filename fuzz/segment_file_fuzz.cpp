// The best-segments text read, written again and read back: whatever a read
// takes in, the text it writes reads back the same, and merging a table
// with itself changes nothing.
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "records/segment_file.h"

namespace {
bool Same(const SegmentTable& a, const SegmentTable& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  SegmentTable table;
  ParseSegmentText(std::string_view(reinterpret_cast<const char*>(data), size), table);
  SegmentTable again;
  if (!ParseSegmentText(SegmentFileText(table), again)) std::abort();
  if (!Same(table, again)) std::abort();
  SegmentTable merged = table;
  MergeSegments(merged, table);
  if (!Same(merged, table)) std::abort();
  return 0;
}
