#pragma once
#include <cstdint>
#include <vector>

#include "platform/audio_device.h"
#include "platform/riff_reader.h"

using WaveResult = std::int32_t;
constexpr WaveResult kWaveSuccess = 0;
constexpr WaveResult E_FAIL = static_cast<WaveResult>(0x80004005u);

// Size of the fixed part of the format block: tag, channels, rate,
// bytes per second, block alignment, bits per sample, extra-byte count.
constexpr std::size_t kWaveFormatHeaderBytes = 18;
constexpr std::uint16_t kWaveFormatPcm = 1;
constexpr std::uint16_t kWaveFormatExtensibleTag = 0xFFFE;
// A file this large holds more than the longest sound the game plays.
constexpr std::uint64_t kMaxWaveFileBytes = std::uint64_t{80} << 20;

// Reads the format and the sample bytes of a RIFF WAVE file.
struct WaveFile {
  // The 18-byte format header (little-endian) followed by its extra bytes;
  // empty while closed or after a failed format read.
  std::vector<std::uint8_t> format;
  RiffReader file;
  RiffChunk dataChunk;  // size counts the data bytes not yet read
  RiffChunk riffChunk;

  WaveResult Open(const char* fileName);
  WaveResult Read(std::uint8_t* destination, std::uint32_t size, std::uint32_t* bytesRead);
  void Close();

  // The first six fields of the format block (empty format: all zero).
  PcmFormat FormatFields() const;
  std::uint16_t ExtraByteCount() const;
  // What the samples are: the format tag, or for an extensible format block
  // its sub-format when that is one of the standard ones (0 otherwise).
  std::uint16_t SampleFormat() const;

 private:
  WaveResult ReadFormat();
};
