#include "stage/number_stream.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>

bool NumberStream::Open(const char* path) {
  std::ifstream file(path, std::ios::binary);
  text_.clear();
  cursor_ = 0;
  failed_ = !file.is_open();
  if (failed_) return false;
  text_.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  return true;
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
