/*
 * Walks the nested chunks of a RIFF file through one buffered stream. After Open, Descend enters
 * the outer chunk, FindChunk scans its children by repeated Descend and Seek, and Ascend moves on
 * to the next sibling. Read and Seek keep position_ in step with the stream, so nothing else may
 * move file_ while it is open.
 */
#include "platform/riff_reader.h"

#include <algorithm>
#include <cstdint>

namespace {
// Widened before shifting, since a byte of 0x80 or more shifted by 24 would overflow a signed int.
std::uint32_t LittleEndian32(const unsigned char* bytes) {
  return static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
         (static_cast<std::uint32_t>(bytes[2]) << 16) |
         (static_cast<std::uint32_t>(bytes[3]) << 24);
}

// Chunks start on even offsets: data at 20 with size 5 ends at 26. The 64-bit sum cannot wrap,
// whatever size is stored.
std::uint64_t PaddedEnd(const RiffChunk& chunk) {
  return static_cast<std::uint64_t>(chunk.dataOffset) + chunk.size + (chunk.size & 1u);
}
}  // namespace

bool RiffReader::Open(const char* fileName, std::uint64_t maxBytes) {
  Close();
  openError_ = 0;
  // A FIFO or a device in place of the file would block or never end.
  file_ = OpenRegularFile(fileName, static_cast<std::size_t>(std::min<std::uint64_t>(maxBytes, SIZE_MAX)),
                          openResult_, &openError_);
  if (file_ == nullptr) return false;
  if (std::fseek(file_, 0, SEEK_END) != 0) {
    Close();
    return false;
  }
  const long size = std::ftell(file_);
  if (size < 0 || std::fseek(file_, 0, SEEK_SET) != 0) {
    Close();
    return false;
  }
  fileSize_ = static_cast<std::uint64_t>(size);
  position_ = 0;
  return true;
}

void RiffReader::Close() {
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
  fileSize_ = 0;
  position_ = 0;
}

bool RiffReader::Descend(RiffChunk& chunk) {
  unsigned char header[8];
  if (Read(header, sizeof header) != sizeof header) return false;
  chunk.id = LittleEndian32(header);
  chunk.size = LittleEndian32(header + 4);
  chunk.formType = 0;
  chunk.flags = 0;
  // dataOffset has only 32 bits, so data starting beyond that is refused.
  if (position_ > UINT32_MAX) return false;
  chunk.dataOffset = static_cast<std::uint32_t>(position_);
  if (chunk.id == kRiffId || chunk.id == kListId) {
    unsigned char form[4];
    if (Read(form, sizeof form) != sizeof form) return false;
    chunk.formType = LittleEndian32(form);
  }
  return true;
}

bool RiffReader::FindChunk(RiffChunk& chunk, std::uint32_t id, const RiffChunk& parent) {
  const std::uint64_t parentEnd = std::min<std::uint64_t>(
      static_cast<std::uint64_t>(parent.dataOffset) + parent.size, fileSize_);
  // A whole header must fit before the end. With a parent at 8 of size 36 the end is 44, so the
  // last header may start at 36.
  while (position_ + 8 <= parentEnd) {
    if (!Descend(chunk)) return false;
    if (chunk.id == id) return true;
    const std::uint64_t next = PaddedEnd(chunk);
    // next counts from dataOffset, not position_, because a LIST chunk's size includes the form
    // type already read. It lies at least 8 bytes past this header, so the loop ends.
    if (next >= parentEnd || Seek(static_cast<std::int64_t>(next)) < 0) return false;
  }
  return false;
}

bool RiffReader::Ascend(const RiffChunk& chunk) {
  const std::uint64_t end = static_cast<std::uint64_t>(chunk.dataOffset) + chunk.size;
  if (end > fileSize_) return false;
  // A last chunk of odd size may lack its pad byte.
  return Seek(static_cast<std::int64_t>(std::min(PaddedEnd(chunk), fileSize_))) >= 0;
}

std::size_t RiffReader::Read(void* destination, std::size_t bytes) {
  if (file_ == nullptr || bytes == 0) return 0;
  const std::uint64_t remaining = fileSize_ - std::min(position_, fileSize_);
  const std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(bytes, remaining));
  const std::size_t count = std::fread(destination, 1, wanted, file_);
  position_ += count;
  return count;
}

// The end of the file itself is a valid target; a refused offset leaves position_ unchanged.
std::int64_t RiffReader::Seek(std::int64_t offset) {
  if (file_ == nullptr || offset < 0 || static_cast<std::uint64_t>(offset) > fileSize_) return -1;
  if (std::fseek(file_, static_cast<long>(offset), SEEK_SET) != 0) return -1;
  position_ = static_cast<std::uint64_t>(offset);
  return offset;
}
