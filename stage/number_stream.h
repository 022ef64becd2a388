#pragma once
#include <cstdint>
#include <string>

// Reads white-space separated numbers from a text file the way the formatted
// "%f" and "%d" reads do: each read takes the longest number at the cursor and
// leaves whatever follows it ("1.0" read as an integer gives 1 and leaves ".0").
// The first read that fails (end of file, not a number, not finite, out of
// range) fails every read after it.
class NumberStream {
 public:
  // False (with a log line) when the file is missing, not a regular file,
  // larger than a placement file can be, or unreadable; the stream then fails every read.
  bool Open(const char* path);
  bool ReadFloat(float& out);
  bool ReadInt(std::int32_t& out);

 private:
  std::string text_;
  std::size_t cursor_ = 0;
  bool failed_ = true;
};
