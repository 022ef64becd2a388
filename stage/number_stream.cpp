#include "stage/number_stream.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/file_read.h"
#include "platform/log.h"

namespace {
// A placement file holds a few hundred points; this is far more than any needs.
constexpr std::size_t kMaxPlacementFileBytes = std::size_t{4} << 20;
}  // namespace

bool NumberStream::Open(const char* path) {
  cursor_ = 0;
  int error = 0;
  const FileReadResult read = ReadWholeFile(path, kMaxPlacementFileBytes, text_, &error);
  failed_ = read != FileReadResult::Read;
  if (failed_ && path != nullptr) {
    LogFileProblem(path, std::string("cannot load (") + FileReadProblem(read, error) + ")");
  }
  return !failed_;
}

bool NumberStream::ReadFloat(float& out) {
  if (failed_) return false;
  const char* start = text_.c_str() + cursor_;
  char* end = nullptr;
  const float value = std::strtof(start, &end);
  // A nan or an infinity would put an object nowhere; treat it as unreadable.
  if (end == start || !std::isfinite(value)) {
    failed_ = true;
    return false;
  }
  cursor_ += static_cast<std::size_t>(end - start);
  out = value;
  return true;
}

bool NumberStream::ReadInt(std::int32_t& out) {
  if (failed_) return false;
  const char* start = text_.c_str() + cursor_;
  char* end = nullptr;
  errno = 0;
  const long value = std::strtol(start, &end, 10);
  if (end == start || errno == ERANGE || value < INT32_MIN || value > INT32_MAX) {
    failed_ = true;
    return false;
  }
  cursor_ += static_cast<std::size_t>(end - start);
  out = static_cast<std::int32_t>(value);
  return true;
}
