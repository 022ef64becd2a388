#include "audio/sample_format.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "audio/wave_file.h"

namespace {

std::int16_t FromFloat(double value) {
  if (!(value == value)) return 0;  // NaN is silence
  return static_cast<std::int16_t>(std::lround(std::clamp(value, -1.0, 1.0) * 32767.0));
}

// One sample of `bytes` bytes, little-endian, as a 16-bit one.
std::int16_t ToSixteenBits(const std::uint8_t* sample, std::uint16_t sampleFormat, std::uint16_t bytes) {
  if (sampleFormat == kWaveFormatIeeeFloat) {
    if (bytes == 4) {
      float value = 0.0f;
      std::memcpy(&value, sample, sizeof value);
      return FromFloat(value);
    }
    double value = 0.0;
    std::memcpy(&value, sample, sizeof value);
    return FromFloat(value);
  }
  // Integer samples are left-aligned: the top two bytes are the 16-bit value.
  return static_cast<std::int16_t>(sample[bytes - 2] | (sample[bytes - 1] << 8));
}

}  // namespace

bool MixerTakesAsStored(std::uint16_t sampleFormat, const PcmFormat& format) {
  return (format.channels == 1 || format.channels == 2) && format.samplesPerSecond != 0 &&
         sampleFormat == kWaveFormatPcm && (format.bitsPerSample == 8 || format.bitsPerSample == 16);
}

bool ConvertToMixerFormat(std::uint16_t sampleFormat, PcmFormat& format,
                          std::vector<std::uint8_t>& samples) {
  if ((format.channels != 1 && format.channels != 2) || format.samplesPerSecond == 0) return false;
  const std::uint16_t bits = format.bitsPerSample;
  const bool keep = MixerTakesAsStored(sampleFormat, format);
  const bool wide = (sampleFormat == kWaveFormatPcm && (bits == 24 || bits == 32)) ||
                    (sampleFormat == kWaveFormatIeeeFloat && (bits == 32 || bits == 64));
  if (!keep && !wide) return false;
  const std::uint16_t sampleBytes = bits / 8;
  const std::size_t frameBytes = static_cast<std::size_t>(sampleBytes) * format.channels;
  // A last partial frame is dropped: the mixer takes whole frames only.
  const std::size_t frames = samples.size() / frameBytes;
  if (wide) {
    // In place, front to back: each 16-bit sample lands at or before the one read.
    std::uint8_t* out = samples.data();
    for (std::size_t i = 0; i < frames * format.channels; ++i) {
      const std::int16_t value = ToSixteenBits(samples.data() + i * sampleBytes, sampleFormat, sampleBytes);
      out[i * 2] = static_cast<std::uint8_t>(value & 0xFF);
      out[i * 2 + 1] = static_cast<std::uint8_t>((static_cast<std::uint16_t>(value) >> 8) & 0xFF);
    }
    format.bitsPerSample = 16;
  }
  format.formatTag = kWaveFormatPcm;
  format.blockAlign = static_cast<std::uint16_t>(format.channels * format.bitsPerSample / 8);
  format.averageBytesPerSecond = format.samplesPerSecond * format.blockAlign;
  samples.resize(frames * format.blockAlign);
  return true;
}
