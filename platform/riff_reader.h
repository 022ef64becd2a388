#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "platform/file_read.h"

// Four-character chunk code, first character in the lowest byte as stored on disk.
constexpr std::uint32_t FourCc(char a, char b, char c, char d) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(a)) |
         (static_cast<std::uint32_t>(static_cast<unsigned char>(b)) << 8) |
         (static_cast<std::uint32_t>(static_cast<unsigned char>(c)) << 16) |
         (static_cast<std::uint32_t>(static_cast<unsigned char>(d)) << 24);
}

constexpr std::uint32_t kRiffId = FourCc('R', 'I', 'F', 'F');
constexpr std::uint32_t kListId = FourCc('L', 'I', 'S', 'T');
// The largest file a RIFF header can describe: its 32-bit size and the header.
constexpr std::uint64_t kMaxRiffFileBytes = std::uint64_t{UINT32_MAX} + 8;

struct RiffChunk {
  std::uint32_t id = 0;
  std::uint32_t size = 0;        // as stored; may claim more than the file holds
  std::uint32_t formType = 0;    // RIFF and LIST chunks only
  std::uint32_t dataOffset = 0;  // first byte after the 8-byte header
  std::uint32_t flags = 0;
};

// A buffered RIFF file reader. Sizes read from the file are only ever used to
// seek, never to allocate, and nothing is read past the end of the file.
class RiffReader {
 public:
  RiffReader() = default;
  ~RiffReader() { Close(); }
  RiffReader(const RiffReader&) = delete;
  RiffReader& operator=(const RiffReader&) = delete;

  // Opens a regular file of at most maxBytes (a RIFF file cannot be larger
  // than its 32-bit size field allows).
  bool Open(const char* fileName, std::uint64_t maxBytes = kMaxRiffFileBytes);
  // Why the last Open failed (Read when it did not).
  FileReadResult OpenResult() const { return openResult_; }
  int OpenError() const { return openError_; }
  void Close();
  bool IsOpen() const { return file_ != nullptr; }
  std::uint64_t FileSize() const { return fileSize_; }
  std::uint64_t Position() const { return position_; }

  // Enters the chunk at the current position; afterwards positioned at its
  // data (past the form type of a RIFF or LIST chunk).
  bool Descend(RiffChunk& chunk);
  // Enters the first chunk with the given identifier among the chunks from
  // the current position to the end of the parent, skipping the others.
  bool FindChunk(RiffChunk& chunk, std::uint32_t id, const RiffChunk& parent);
  // Positions after the chunk's end and its pad byte.
  bool Ascend(const RiffChunk& chunk);
  // Returns the count of bytes read; fewer at the end of the file.
  std::size_t Read(void* destination, std::size_t bytes);
  // Absolute seek; the new position, or -1 when it lies outside the file.
  std::int64_t Seek(std::int64_t offset);

 private:
  std::FILE* file_ = nullptr;
  std::uint64_t fileSize_ = 0;
  std::uint64_t position_ = 0;
  FileReadResult openResult_ = FileReadResult::Read;
  int openError_ = 0;
};
