/*
 * Computes notes and drum hits sample by sample as mono floats, with no recorded material.
 * RenderNote and RenderDrum each choose a formula and hand it to Render, which calls it once per
 * output sample with the time in seconds. Envelope, Harmonics and Vibrato supply the shared
 * shaping. Nothing here limits the level: the four Calliope partials can add up to more than 1, so
 * the result needs scaling, as ToPcm does, before it becomes 16-bit. The only state that outlives
 * a call is the caller's Noise.
 */
#include "tools/soundgen/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundgen {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Attack, decay to a sustain level, release after `hold` seconds; smooth at both ends.
double Envelope(double t, double hold, double attack, double decay, double sustain, double release) {
  // The exponential starts at exactly 1 when t reaches attack, so the two branches join without a
  // jump. The release multiplies whatever level is current, so a note shorter than its attack also
  // fades smoothly, reaching zero at hold + release.
  double level = 0.0;
  if (t < attack) {
    level = t / attack;
  } else {
    level = sustain + (1.0 - sustain) * std::exp(-(t - attack) / decay);
  }
  if (t > hold) level *= std::max(0.0, 1.0 - (t - hold) / release);
  return level;
}

// Band-limited sum of harmonics with weights w(n), up to below Nyquist.
template <typename Weight>
double Harmonics(double phase, double hz, int sampleRate, int maxHarmonics, Weight weight) {
  double sum = 0.0;
  // The cutoff tests hz, not the phase, so callers that bend the pitch through the phase rely on
  // the margin between 0.45 and 0.5 of the rate. At 22050 Hz the limit is 9922.5 Hz: a 1000 Hz
  // note gets at most 9 harmonics.
  for (int n = 1; n <= maxHarmonics && hz * n < sampleRate * 0.45; ++n) sum += weight(n) * std::sin(phase * n);
  return sum;
}

// Frequency factor of a vibrato of `depth` at `rate` Hz that fades in after `delay` seconds.
double Vibrato(double t, double rate, double depth, double delay) {
  // Multiplies a frequency, so callers add it up in a running phase; scaling w * t instead would
  // make the swing grow with time. A depth of 0.006 moves 440 Hz by about 2.6 Hz either way.
  return 1.0 + depth * std::sin(kTwoPi * rate * t) * std::clamp((t - delay) / 0.2, 0.0, 1.0);
}

std::vector<float> Render(double seconds, int sampleRate, auto&& sample) {
  // Truncates to whole samples: 0.07 s at 22050 Hz gives 1543. The index order below matters,
  // because many formulas carry a phase or the previous noise value from one call to the next.
  const std::size_t count = static_cast<std::size_t>(seconds * sampleRate);
  std::vector<float> out(count);
  for (std::size_t i = 0; i < count; ++i) out[i] = static_cast<float>(sample(static_cast<double>(i) / sampleRate));
  return out;
}

}  // namespace

// MIDI note 69 is 440 Hz and each 12 steps double it, so 81 gives 880. Fractions give pitches
// between the semitones.
double MidiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

// The time added to `seconds` in each case equals the release given to Envelope, or the end of the
// case's own fade. Change both together, or the sound is cut off with a click or ends in silence.
std::vector<float> RenderNote(Instrument instrument, double hz, double seconds, int sampleRate) {
  const double w = kTwoPi * hz;
  switch (instrument) {
    case Instrument::Bell:
      // Glockenspiel partials, each dropped when it would pass Nyquist.
      return Render(seconds + 1.2, sampleRate, [&](double t) {
        static constexpr double kRatio[] = {1.0, 2.76, 5.40, 8.93};
        static constexpr double kLevel[] = {1.0, 0.42, 0.22, 0.10};
        static constexpr double kDecay[] = {3.0, 6.5, 11.0, 18.0};
        // A 1.5 ms rise avoids a click at the start; the linear factor brings the ring to zero at
        // the buffer's end. The bell has no held level, so `seconds` only stretches this fade.
        const double fade = std::min(1.0, t / 0.0015) * std::max(0.0, 1.0 - t / (seconds + 1.2));
        double sum = 0.0;
        for (int p = 0; p < 4; ++p) {
          if (hz * kRatio[p] < sampleRate * 0.45) sum += kLevel[p] * std::exp(-t * kDecay[p]) * std::sin(w * kRatio[p] * t);
        }
        return fade * sum;
      });
    case Instrument::Calliope:
      return Render(seconds + 0.08, sampleRate, [&, phase = 0.0](double t) mutable {
        // `phase` lives in the lambda, hence `mutable`, and grows by one sample's worth of the
        // current frequency.
        phase += w * Vibrato(t, 6.0, 0.006, 0.0) / sampleRate;
        const double amp = Envelope(t, seconds, 0.012, 0.15, 0.8, 0.08);
        return amp * (std::sin(phase) + 0.45 * std::sin(2 * phase) + 0.28 * std::sin(3 * phase) + 0.12 * std::sin(4 * phase));
      });
    case Instrument::Organ:
      return Render(seconds + 0.06, sampleRate, [&](double t) {
        const double amp = Envelope(t, seconds, 0.006, 0.12, 0.6, 0.06);
        return amp * (std::sin(w * t) + 0.5 * std::sin(2 * w * t) + 0.2 * std::sin(4 * w * t));
      });
    case Instrument::Pluck:
      return Render(seconds + 0.5, sampleRate, [&](double t) {
        // The modulator runs at the note's own frequency, so the overtones stay harmonic. As the
        // index falls from 1.6 the tone goes from bright to nearly a plain sine.
        const double index = 1.6 * std::exp(-t * 9.0);
        const double amp = std::min(1.0, t / 0.003) * std::exp(-t * 4.5) * std::max(0.0, 1.0 - t / (seconds + 0.5));
        return amp * std::sin(w * t + index * std::sin(w * t));
      });
    case Instrument::Bass:
      return Render(seconds + 0.05, sampleRate, [&](double t) {
        const double amp = Envelope(t, seconds, 0.005, 0.25, 0.7, 0.05);
        const double x = std::sin(w * t) + 0.35 * std::sin(2 * w * t) + 0.12 * std::sin(3 * w * t);
        // Dividing by tanh(1.4) maps x = 1 back to 1, so the soft clipping adds overtones without
        // changing the level much.
        return amp * std::tanh(1.4 * x) / std::tanh(1.4);
      });
    case Instrument::Tuba:
      return Render(seconds + 0.06, sampleRate, [&](double t) {
        const double amp = Envelope(t, seconds, 0.02, 0.2, 0.75, 0.06);
        // A larger `bright` lets high harmonics through. It falls from 4.5 to 1.5, which takes the
        // fourth harmonic's weight from about 0.41 to 0.07.
        const double bright = 1.5 + 3.0 * std::exp(-t * 6.0);
        return amp * Harmonics(w * t, hz, sampleRate, 10, [&](int n) { return std::exp(-n / bright); });
      });
    case Instrument::Pad:
      return Render(seconds + 0.5, sampleRate, [&](double t) {
        const double amp = Envelope(t, seconds, 0.3, 1.0, 1.0, 0.5);
        double sum = 0.0;
        for (double detune : {-0.004, 0.0, 0.0045}) {
          // The phase offsets, -4, 0 and 4.5 radians, keep the three voices from starting in step.
          // Their slightly different pitches then beat slowly against each other.
          sum += Harmonics(w * (1.0 + detune) * t + detune * 1000.0, hz, sampleRate, 8, [](int n) { return 1.0 / (n * n * 0.6 + 0.4); });
        }
        return amp * sum / 3.0;
      });
    case Instrument::Brass:
      return Render(seconds + 0.08, sampleRate, [&, phase = 0.0](double t) mutable {
        phase += w * Vibrato(t, 5.5, 0.005, 0.2) / sampleRate;
        const double amp = Envelope(t, seconds, 0.03, 0.3, 0.85, 0.08);
        // Opens from 1.2 to about 4.5 in the first 50 ms, then settles towards 3.65, so the
        // overtones arrive after the fundamental.
        const double bright = 1.2 + 3.5 * std::min(1.0, t / 0.05) * (0.7 + 0.3 * std::exp(-t * 4.0));
        return amp * Harmonics(phase, hz, sampleRate, 14, [&](int n) { return std::exp(-n / bright); });
      });
    case Instrument::Flute:
      return Render(seconds + 0.12, sampleRate, [&, phase = 0.0](double t) mutable {
        phase += w * Vibrato(t, 5.0, 0.005, 0.15) / sampleRate;
        const double amp = Envelope(t, seconds, 0.05, 0.3, 0.85, 0.12);
        return amp * (std::sin(phase) + 0.12 * std::sin(2 * phase));
      });
    case Instrument::Square:
      return Render(seconds + 0.05, sampleRate, [&](double t) {
        const double amp = Envelope(t, seconds, 0.004, 0.2, 0.65, 0.05);
        // Odd harmonics at 1/n are the series of a square wave.
        return amp * 0.8 * Harmonics(w * t, hz, sampleRate, 15, [](int n) { return n % 2 == 1 ? 1.0 / n : 0.0; });
      });
  }
  return {};
}

// Each case but Kick draws one noise value per sample from the caller's generator, so a hit
// depends on what was rendered before it. Only Timpani uses `pitch`.
std::vector<float> RenderDrum(Drum drum, int sampleRate, Noise& noise, double pitch) {
  const double dt = 1.0 / sampleRate;
  switch (drum) {
    case Drum::Kick: {
      double phase = 0.0;
      return Render(0.4, sampleRate, [&](double t) {
        // Sweeps from 158 Hz down towards 48 Hz; at 50 ms it is near 75 Hz. Summing the steps
        // keeps the wave continuous while the frequency moves.
        phase += kTwoPi * (48.0 + 110.0 * std::exp(-t * 28.0)) * dt;
        const double amp = std::min(1.0, t / 0.001) * std::exp(-t * 8.0) * (1.0 - t / 0.4);
        return amp * std::sin(phase);
      });
    }
    case Drum::Snare: {
      float previous = 0.0f;
      return Render(0.28, sampleRate, [&](double t) {
        const float n = noise.Next();
        // Subtracting part of the previous value weakens the lows: steady input is scaled by 0.4,
        // sample-to-sample alternation by 1.6.
        const double bright = n - 0.6 * previous;
        previous = n;
        const double amp = std::min(1.0, t / 0.001) * (1.0 - t / 0.28);
        return amp * (0.75 * bright * std::exp(-t * 16.0) + 0.6 * std::sin(kTwoPi * 185.0 * t) * std::exp(-t * 30.0));
      });
    }
    case Drum::Clap: {
      float previous = 0.0f;
      return Render(0.25, sampleRate, [&](double t) {
        const float n = noise.Next();
        const double bright = n - 0.8 * previous;
        previous = n;
        // fmod restarts the fast decay at 0, 11 and 22 ms, giving three bursts; the slower tail
        // begins with the third.
        const double bursts = std::exp(-std::fmod(t, 0.011) * 250.0) * (t < 0.033 ? 1.0 : 0.0) + std::exp(-t * 14.0) * (t >= 0.022 ? 1.0 : 0.0);
        return std::min(1.0, t / 0.001) * bursts * bright * 0.7 * (1.0 - t / 0.25);
      });
    }
    case Drum::HatClosed:
    case Drum::HatOpen: {
      const double length = drum == Drum::HatClosed ? 0.07 : 0.35;
      const double decay = drum == Drum::HatClosed ? 70.0 : 11.0;
      float previous = 0.0f;
      return Render(length, sampleRate, [&](double t) {
        const float n = noise.Next();
        const double high = n - previous;
        previous = n;
        return std::min(1.0, t / 0.0005) * high * 0.5 * std::exp(-t * decay) * (1.0 - t / length);
      });
    }
    case Drum::Shaker: {
      float low = 0.0f, previous = 0.0f;
      return Render(0.09, sampleRate, [&](double t) {
        const float n = noise.Next();
        // A one-pole low-pass followed by a difference removes both ends of the spectrum, leaving
        // a band of noise.
        low += 0.5f * (n - low);
        const double band = low - previous;
        previous = low;
        // max holds the exponential at 1 during the 12 ms rise, so the decay starts only after it.
        const double amp = std::min(1.0, t / 0.012) * std::exp(-std::max(0.0, t - 0.012) * 45.0) * (1.0 - t / 0.09);
        return amp * band;
      });
    }
    case Drum::Crash: {
      float previous = 0.0f;
      return Render(1.6, sampleRate, [&](double t) {
        const float n = noise.Next();
        const double high = n - 0.85 * previous;
        previous = n;
        return std::min(1.0, t / 0.001) * high * 0.45 * std::exp(-t * 2.6) * (1.0 - t / 1.6);
      });
    }
    case Drum::Timpani: {
      double phase = 0.0;
      return Render(0.9, sampleRate, [&](double t) {
        const double hz = 98.0 * pitch * (1.0 + 0.04 * std::exp(-t * 20.0));
        phase += kTwoPi * hz * dt;
        const double amp = std::min(1.0, t / 0.002) * std::exp(-t * 4.0) * (1.0 - t / 0.9);
        // The phase must not be wrapped at a full turn, since the 1.5 multiple would jump there.
        // The noise is the stick's strike and fades within a fraction of the note.
        return amp * (std::sin(phase) + 0.4 * std::sin(phase * 1.5) * std::exp(-t * 8.0) + 0.2 * noise.Next() * std::exp(-t * 40.0));
      });
    }
  }
  return {};
}

}  // namespace soundgen
