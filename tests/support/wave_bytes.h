#pragma once
// Small RIFF WAVE files built byte by byte for the audio tests.
#include <cstdint>
#include <string>

namespace wave_bytes {

inline std::string Le16(std::uint32_t value) {
  return std::string{static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
}

inline std::string Le32(std::uint32_t value) { return Le16(value & 0xFFFF) + Le16(value >> 16); }

// A chunk with its pad byte; sizeField overrides the stored size when non-zero.
inline std::string Chunk(const std::string& id, const std::string& body,
                         std::uint32_t sizeField = 0) {
  std::string chunk =
      id + Le32(sizeField != 0 ? sizeField : static_cast<std::uint32_t>(body.size())) + body;
  if (body.size() % 2 != 0) chunk += '\0';
  return chunk;
}

inline std::string Riff(const std::string& form, const std::string& body,
                        const std::string& id = "RIFF") {
  return id + Le32(static_cast<std::uint32_t>(4 + body.size())) + form + body;
}

// The 16 bytes of a format: tag, channels, rate, bytes per second, alignment, bits.
inline std::string FormatFields(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate,
                                std::uint16_t bits) {
  const std::uint32_t align = channels * bits / 8u;
  return Le16(tag) + Le16(channels) + Le32(rate) + Le32(rate * align) + Le16(align) + Le16(bits);
}

inline std::string PcmFormatChunk(std::uint16_t channels = 1, std::uint32_t rate = 22050,
                                  std::uint16_t bits = 8) {
  return Chunk("fmt ", FormatFields(1, channels, rate, bits));
}

// A whole mono 8-bit PCM file holding the given sample bytes.
inline std::string PcmWave(const std::string& samples) {
  return Riff("WAVE", PcmFormatChunk() + Chunk("data", samples));
}

}  // namespace wave_bytes
