/*
 * Reads a RIFF WAVE file in two stages: Open finds the format block and then the data chunk, and
 * Read hands out sample bytes until dataChunk.size has run down to zero. The format block is kept
 * as raw bytes and decoded by offset on each call, so the format tag reads as zero after Close. A
 * caller that needs the format takes it before closing, as LoadSound does.
 */
#include "audio/wave_file.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr std::uint32_t kWaveForm = FourCc('W', 'A', 'V', 'E');
constexpr std::uint32_t kFormatId = FourCc('f', 'm', 't', ' ');
constexpr std::uint32_t kDataId = FourCc('d', 'a', 't', 'a');
constexpr std::size_t kPcmFieldBytes = 16;
// Valid bits, channel mask, then the 16-byte sub-format identifier.
constexpr std::size_t kExtensibleExtraBytes = 22;
// Skips two bytes of valid bits and four of channel mask: 18 + 6 = 24.
constexpr std::size_t kSubFormatAt = kWaveFormatHeaderBytes + 6;
// The sub-format identifier of a standard format: its tag in the first two
// bytes, then always these fourteen.
constexpr std::uint8_t kStandardSubFormatTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                                     0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

std::uint16_t Field16(const std::vector<std::uint8_t>& block, std::size_t at) {
  return static_cast<std::uint16_t>(block[at] | (block[at + 1] << 8));
}

std::uint32_t Field32(const std::vector<std::uint8_t>& block, std::size_t at) {
  return static_cast<std::uint32_t>(Field16(block, at)) |
         (static_cast<std::uint32_t>(Field16(block, at + 2)) << 16);
}
}  // namespace

WaveResult WaveFile::Open(const char* fileName) {
  format.clear();
  if (!file.Open(fileName, kMaxWaveFileBytes)) return E_FAIL;
  const WaveResult formatResult = ReadFormat();
  if (formatResult != kWaveSuccess) {
    file.Close();
    return formatResult;
  }
  // Goes back to just past the four-byte form type, so the data chunk is searched for from the
  // first chunk on. A failure from here on leaves the file open, and the caller has to call Close.
  if (file.Seek(static_cast<std::int64_t>(riffChunk.dataOffset) + 4) == -1) return E_FAIL;
  if (!file.FindChunk(dataChunk, kDataId, riffChunk)) return E_FAIL;
  // A size field may claim more than the file holds; only the bytes really
  // there count, so the caller never sizes a buffer from a lie.
  const std::uint64_t present = file.FileSize() - dataChunk.dataOffset;
  // The smaller value is picked in 64 bits before narrowing: a claim of 1000 bytes with 600
  // present becomes 600.
  dataChunk.size = static_cast<std::uint32_t>(std::min<std::uint64_t>(dataChunk.size, present));
  return kWaveSuccess;
}

WaveResult WaveFile::ReadFormat() {
  format.clear();
  if (!file.Descend(riffChunk) || riffChunk.id != kRiffId || riffChunk.formType != kWaveForm) {
    return E_FAIL;
  }
  RiffChunk formatChunk;
  if (!file.FindChunk(formatChunk, kFormatId, riffChunk) || formatChunk.size < kPcmFieldBytes) {
    return E_FAIL;
  }
  std::uint8_t fields[kPcmFieldBytes];
  if (file.Read(fields, sizeof fields) != sizeof fields) return E_FAIL;

  const std::uint16_t tag = static_cast<std::uint16_t>(fields[0] | (fields[1] << 8));
  std::uint16_t extraBytes = 0;
  // A PCM block may end after its 16 bytes, so no count is read for it; the stored header still
  // gets 18 bytes, with a count of zero.
  if (tag != kWaveFormatPcm) {
    std::uint8_t count[2];
    if (file.Read(count, sizeof count) != sizeof count) return E_FAIL;
    extraBytes = static_cast<std::uint16_t>(count[0] | (count[1] << 8));
  }
  format.assign(kWaveFormatHeaderBytes + extraBytes, 0);
  std::memcpy(format.data(), fields, sizeof fields);
  format[16] = static_cast<std::uint8_t>(extraBytes & 0xFF);
  format[17] = static_cast<std::uint8_t>(extraBytes >> 8);
  if (extraBytes > 0 &&
      file.Read(format.data() + kWaveFormatHeaderBytes, extraBytes) != extraBytes) {
    format.clear();
    return E_FAIL;
  }
  if (!file.Ascend(formatChunk)) {
    format.clear();
    return E_FAIL;
  }
  return kWaveSuccess;
}

WaveResult WaveFile::Read(std::uint8_t* destination, std::uint32_t size, std::uint32_t* bytesRead) {
  if (bytesRead != nullptr) *bytesRead = 0;
  if (!file.IsOpen()) return E_FAIL;
  // The request is cut to what is left and taken off before the read: asking for 1500 with 1000
  // left reads 1000, and the next call succeeds with 0. After a short read the caller sees a count
  // of 0.
  size = std::min(size, dataChunk.size);
  dataChunk.size -= size;
  if (size > 0 && file.Read(destination, size) != size) return E_FAIL;
  if (bytesRead != nullptr) *bytesRead = size;
  return kWaveSuccess;
}

void WaveFile::Close() {
  file.Close();
  format.clear();
}

PcmFormat WaveFile::FormatFields() const {
  PcmFormat fields;
  if (format.size() < kWaveFormatHeaderBytes) {
    fields.formatTag = 0;
    return fields;
  }
  fields.formatTag = Field16(format, 0);
  fields.channels = Field16(format, 2);
  fields.samplesPerSecond = Field32(format, 4);
  fields.averageBytesPerSecond = Field32(format, 8);
  fields.blockAlign = Field16(format, 12);
  fields.bitsPerSample = Field16(format, 14);
  return fields;
}

std::uint16_t WaveFile::ExtraByteCount() const {
  return format.size() < kWaveFormatHeaderBytes ? 0 : Field16(format, 16);
}

std::uint16_t WaveFile::SampleFormat() const {
  const PcmFormat fields = FormatFields();
  if (fields.formatTag != kWaveFormatExtensibleTag) return fields.formatTag;
  // The length tests come first so that memcmp stays inside the block, which must reach 24 + 16 =
  // 40 bytes. With the standard tail in place, a 3 in bytes 24 and 25 comes back as 3, the float
  // tag.
  if (ExtraByteCount() < kExtensibleExtraBytes || format.size() < kSubFormatAt + 16 ||
      std::memcmp(format.data() + kSubFormatAt + 2, kStandardSubFormatTail,
                  sizeof kStandardSubFormatTail) != 0) {
    return 0;
  }
  return Field16(format, kSubFormatAt);
}
