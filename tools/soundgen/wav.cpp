/*
 * Turns float samples into 16-bit PCM, stores that as a WAV file and measures its levels. ToPcm
 * fixes the gain and the rounding; WriteWav and Measure both take its Pcm result unchanged. The
 * Put helpers append to a byte buffer, so the file's bytes don't depend on the machine's byte
 * order.
 */
#include "tools/soundgen/wav.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace soundgen {

namespace {

// Lowest byte first, as RIFF requires: 44100 (0xAC44) becomes 44 AC 00 00.
void Put32(std::vector<char>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

void Put16(std::vector<char>& out, std::uint16_t v) {
  out.push_back(static_cast<char>(v & 0xff));
  out.push_back(static_cast<char>(v >> 8));
}

// Copies exactly four characters without the terminator, so "fmt " needs its trailing space.
void PutTag(std::vector<char>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

Pcm ToPcm(const std::vector<float>& samples, int sampleRate, float peak, float targetRms) {
  float loudest = 0.0f;
  double sumSquares = 0.0;
  for (float s : samples) {
    loudest = std::max(loudest, std::abs(s));
    sumSquares += static_cast<double>(s) * s;
  }
  // Silent or empty input gets gain 0, avoiding a division by zero.
  float gain = loudest > 0.0f ? peak / loudest : 0.0f;
  if (targetRms > 0.0f && sumSquares > 0.0) {
    const float rms = static_cast<float>(std::sqrt(sumSquares / static_cast<double>(samples.size())));
    // The smaller gain wins. With loudest 2.0, peak 0.8, RMS 0.5 and target 0.1, the gains are 0.4
    // and 0.2, so 0.2 is used and the loudest sample ends at 0.4.
    gain = std::min(gain, targetRms / rms);
  }
  Pcm pcm;
  pcm.sampleRate = sampleRate;
  pcm.samples.reserve(samples.size());
  for (float s : samples) {
    // Scaling by 32767 after the clamp keeps the range symmetric, so -32768 never occurs.
    const long v = std::lround(std::clamp(s * gain, -1.0f, 1.0f) * 32767.0f);
    pcm.samples.push_back(static_cast<std::int16_t>(v));
  }
  return pcm;
}

bool WriteWav(const Pcm& pcm, const std::filesystem::path& path) {
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(pcm.samples.size() * 2);
  std::vector<char> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  // Counts everything after this field: 4 bytes of "WAVE", 24 of the format chunk, 8 of the data
  // header, then the samples.
  Put32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // mono
  Put32(out, static_cast<std::uint32_t>(pcm.sampleRate));
  // Bytes per second, followed by bytes per sample frame and bits per sample; all three must
  // change together with the sample format.
  Put32(out, static_cast<std::uint32_t>(pcm.sampleRate) * 2);
  Put16(out, 2);
  Put16(out, 16);
  PutTag(out, "data");
  Put32(out, dataBytes);
  for (std::int16_t s : pcm.samples) Put16(out, static_cast<std::uint16_t>(s));
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(out.data(), static_cast<std::streamsize>(out.size()));
  return static_cast<bool>(file);
}

Levels Measure(const Pcm& pcm) {
  Levels levels;
  // Returning zeros here protects front(), back() and the division by the sample count below.
  if (pcm.samples.empty()) return levels;
  double sumSquares = 0.0;
  for (std::size_t i = 0; i < pcm.samples.size(); ++i) {
    const float s = static_cast<float>(pcm.samples[i]) / 32767.0f;
    levels.peak = std::max(levels.peak, std::abs(s));
    sumSquares += static_cast<double>(s) * s;
    if (i > 0) {
      const float step = std::abs(s - static_cast<float>(pcm.samples[i - 1]) / 32767.0f);
      levels.largestStep = std::max(levels.largestStep, step);
    }
  }
  levels.rms = static_cast<float>(std::sqrt(sumSquares / static_cast<double>(pcm.samples.size())));
  // For a looping sound this is the jump heard at each repeat, which the loop above doesn't see.
  levels.seamStep = std::abs(static_cast<float>(pcm.samples.front()) - static_cast<float>(pcm.samples.back())) / 32767.0f;
  levels.seconds = static_cast<double>(pcm.samples.size()) / pcm.sampleRate;
  return levels;
}

}  // namespace soundgen
