/*
 * Builds each effect sample by sample from a silent buffer of fixed length, with no recorded
 * input. Tones with a moving pitch are summed through a running phase, and notes from RenderNote
 * or short knocks are laid over them with MixAt. SoftEnds comes last, so that it also fades
 * whatever was mixed near the edges. Levels are not limited here.
 */
#include "tools/soundgen/effects.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/soundgen/synth.h"

namespace soundgen {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

std::vector<float> Silence(double seconds, int sampleRate) {
  return std::vector<float>(static_cast<std::size_t>(seconds * sampleRate), 0.0f);
}

// Fades the first and last few milliseconds so the sound starts and stops without a click.
void SoftEnds(std::vector<float>& sound, int sampleRate) {
  // At 44100 Hz the fade in takes 88 samples. Both fades start from gain 0, so the outermost
  // samples become exactly zero.
  const std::size_t in = static_cast<std::size_t>(0.002 * sampleRate), out = static_cast<std::size_t>(0.02 * sampleRate);
  for (std::size_t i = 0; i < in && i < sound.size(); ++i) sound[i] *= static_cast<float>(i) / static_cast<float>(in);
  for (std::size_t i = 0; i < out && i < sound.size(); ++i) sound[sound.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

// Adds to what is already there and never lengthens the buffer: a tail running past the end is cut
// off.
void MixAt(std::vector<float>& into, const std::vector<float>& sound, double seconds, int sampleRate, float volume) {
  const std::size_t start = static_cast<std::size_t>(seconds * sampleRate);
  for (std::size_t i = 0; i < sound.size() && start + i < into.size(); ++i) into[start + i] += sound[i] * volume;
}

}  // namespace

std::vector<float> JumpEffect(int sampleRate) {
  std::vector<float> out = Silence(0.32, sampleRate);
  double phase = 0.0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / sampleRate;
    // The pitch climbs eight octaves a second for 0.2 s, so 1.6 octaves from 280 to about 849 Hz,
    // then holds with a 3% wobble.
    const double hz = 280.0 * std::pow(2.0, std::min(t, 0.2) * 8.0) * (1.0 + 0.03 * std::sin(kTwoPi * 30.0 * t));
    // Summed step by step because hz moves; sin(kTwoPi * hz * t) would apply each new pitch to all
    // the time already past.
    phase += kTwoPi * hz / sampleRate;
    const double amp = std::min(1.0, t / 0.004) * std::exp(-t * 9.0);
    out[i] = static_cast<float>(amp * (std::sin(phase) + 0.3 * std::sin(2.0 * phase) + 0.12 * std::sin(3.0 * phase)));
  }
  SoftEnds(out, sampleRate);
  return out;
}

std::vector<float> HighJumpEffect(int sampleRate) {
  std::vector<float> out = Silence(0.7, sampleRate);
  double phase = 0.0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / sampleRate;
    // Rises 2.52 octaves in 0.45 s, from 240 to about 1377 Hz, then holds.
    const double hz = 240.0 * std::pow(2.0, std::min(t, 0.45) * 5.6);
    phase += kTwoPi * hz / sampleRate;
    const double flutter = 0.65 + 0.35 * std::sin(kTwoPi * 16.0 * t);  // wing beats
    const double amp = std::min(1.0, t / 0.01) * std::exp(-t * 3.6) * flutter;
    out[i] = static_cast<float>(amp * (std::sin(phase) + 0.25 * std::sin(2.0 * phase)));
  }
  // Sparkles at the top of the rise.
  const double sparkles[] = {2093.0, 2637.0, 3136.0};
  for (int k = 0; k < 3; ++k) {
    MixAt(out, RenderNote(Instrument::Bell, sparkles[k], 0.05, sampleRate), 0.28 + 0.07 * k, sampleRate, 0.22f);
  }
  SoftEnds(out, sampleRate);
  return out;
}

std::vector<float> PickUpEffect(int sampleRate) {
  std::vector<float> out = Silence(0.6, sampleRate);
  MixAt(out, RenderNote(Instrument::Bell, MidiToHz(88), 0.05, sampleRate), 0.0, sampleRate, 0.8f);   // E6
  MixAt(out, RenderNote(Instrument::Bell, MidiToHz(95), 0.05, sampleRate), 0.075, sampleRate, 0.9f);  // B6
  MixAt(out, RenderNote(Instrument::Pluck, MidiToHz(83), 0.08, sampleRate), 0.0, sampleRate, 0.25f);
  // The fade reaches zero at 0.6 s, the buffer's own length, so tails cut by MixAt still end
  // quietly.
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / sampleRate;
    out[i] *= static_cast<float>(std::max(0.0, 1.0 - t / 0.6));
  }
  SoftEnds(out, sampleRate);
  return out;
}

std::vector<float> WallBreakEffect(int sampleRate) {
  std::vector<float> out = Silence(1.0, sampleRate);
  Noise noise(0xb4eac001u);
  // The blow: a low thump and a burst of darkened noise.
  double phase = 0.0;
  float low = 0.0f;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / sampleRate;
    phase += kTwoPi * (42.0 + 60.0 * std::exp(-t * 18.0)) / sampleRate;
    // A one-pole low-pass: each step moves 18% of the way to the new noise value, so its darkness
    // depends on the sample rate.
    low += 0.18f * (noise.Next() - low);
    const double thump = std::sin(phase) * std::exp(-t * 9.0);
    const double crunch = low * 2.2 * std::exp(-t * 7.0) * (0.6 + 0.4 * std::sin(kTwoPi * 23.0 * t));
    out[i] = static_cast<float>(std::min(1.0, t / 0.002) * (0.9 * thump + crunch));
  }
  // Debris: short knocks, thinning out as the pieces settle.
  for (int k = 0; k < 34; ++k) {
    // The power above 1 crowds the knocks towards the start: a draw of 0.5 lands at about 0.32 s,
    // not 0.465 s. Later knocks are also quieter.
    const double at = 0.04 + 0.85 * std::pow(noise.Unit(), 1.6);
    const double hz = 300.0 + 1400.0 * noise.Unit();
    const float volume = static_cast<float>(0.5 * (1.0 - at) + 0.05);
    std::vector<float> knock(static_cast<std::size_t>(0.035 * sampleRate));
    float previous = 0.0f;
    for (std::size_t i = 0; i < knock.size(); ++i) {
      const double t = static_cast<double>(i) / sampleRate;
      const float n = noise.Next();
      // Taking away half the previous sample thins the low end, leaving a brighter scrape than the
      // blow's noise.
      const double grit = n - 0.5 * previous;
      previous = n;
      knock[i] = static_cast<float>(std::exp(-t * 120.0) * (0.6 * std::sin(kTwoPi * hz * t) + 0.5 * grit));
    }
    MixAt(out, knock, at, sampleRate, volume);
  }
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / sampleRate;
    // The gain stays above zero only because the buffer lasts one second; a longer one would need
    // its length as divisor.
    out[i] *= static_cast<float>(1.0 - t);
  }
  SoftEnds(out, sampleRate);
  return out;
}

}  // namespace soundgen
