#pragma once
#include <cstdint>
#include <vector>

namespace soundgen {

// Fixed-seed noise, so every run makes the same drums.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1u) {}
  // Uniform in [-1, 1).
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ >> 8) / 8388608.0f - 1.0f;
  }
  // Uniform in [0, 1).
  float Unit() { return (Next() + 1.0f) * 0.5f; }

 private:
  std::uint32_t state_;
};

enum class Instrument {
  Bell,      // glockenspiel: FM with an inharmonic modulator
  Calliope,  // circus pipe organ lead
  Organ,     // soft chord organ
  Pluck,     // short FM pluck for arpeggios
  Bass,      // round bass
  Tuba,      // brassy oom-pah bass
  Pad,       // slow detuned strings
  Brass,     // trumpet-like lead
  Flute,     // breathy sine lead
  Square,    // band-limited square lead
};

enum class Drum { Kick, Snare, HatClosed, HatOpen, Crash, Timpani, Shaker, Clap };

double MidiToHz(double midi);

// One note, `seconds` long before its release; returns the whole sound with its tail.
std::vector<float> RenderNote(Instrument instrument, double hz, double seconds, int sampleRate);
// One drum hit with its whole decay; `pitch` scales the tuned drums.
std::vector<float> RenderDrum(Drum drum, int sampleRate, Noise& noise, double pitch = 1.0);

}  // namespace soundgen
