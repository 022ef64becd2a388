#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

namespace soundgen {

// Mono 16-bit PCM.
struct Pcm {
  int sampleRate = 22050;
  std::vector<std::int16_t> samples;
};

// Scales float samples to an RMS level of `targetRms` (0: no target), never letting the loudest
// pass `peak` (0..1 of full scale), and rounds them to 16 bits.
Pcm ToPcm(const std::vector<float>& samples, int sampleRate, float peak, float targetRms = 0.0f);

// Writes a RIFF WAVE file: "fmt " (PCM, 1 channel, 16 bits) then "data".
bool WriteWav(const Pcm& pcm, const std::filesystem::path& path);

// Level figures of a sound, for checking.
struct Levels {
  float peak = 0;       // 0..1 of full scale
  float rms = 0;        // 0..1 of full scale
  float largestStep = 0;  // largest jump between neighbouring samples
  float seamStep = 0;     // jump from the last sample back to the first
  double seconds = 0;
};
Levels Measure(const Pcm& pcm);

}  // namespace soundgen
