#pragma once
#include <string>
#include <vector>

#include "tools/soundgen/synth.h"

namespace soundgen {

// A looping piece of whole bars. Every sound is mixed into a ring the length of the loop, so
// the tails of the last bar ring on into the first and the loop has no seam.
class Song {
 public:
  Song(int sampleRate, double beatsPerMinute, int beatsPerBar, int bars, std::uint32_t noiseSeed);

  int SampleRate() const { return sampleRate_; }
  int Bars() const { return bars_; }
  int BeatsPerBar() const { return beatsPerBar_; }
  double Beats() const { return static_cast<double>(bars_) * beatsPerBar_; }

  void Note(Instrument instrument, double beat, double beats, double midi, float volume);
  void Hit(Drum drum, double beat, float volume, double pitch = 1.0);
  // A line in note names: "E5:.5 G5 C6:1 r:.5 C4+E4+G4:2"; a length in beats after ':'
  // applies until the next one; '+' joins notes into a chord; 'r' is a rest.
  // Returns the beat after the line.
  double Line(Instrument instrument, double startBeat, const std::string& notes, float volume, int transpose = 0);

  // The finished loop, its peak scaled to `peak`.
  std::vector<float> Mixdown() const { return ring_; }

 private:
  void Mix(const std::vector<float>& sound, double beat, float volume);

  int sampleRate_;
  double secondsPerBeat_;
  int beatsPerBar_;
  int bars_;
  std::vector<float> ring_;
  Noise noise_;
};

// MIDI number of a note name such as "C4", "F#5", "Bb3" (C4 = 60); -1 if not a note.
int NoteNumber(const std::string& name);

// The notes of a chord symbol ("C", "Am", "G7", "Fmaj7", "Dm7", "C7sus", "Bdim") with the root
// in the given octave.
std::vector<int> ChordNotes(const std::string& symbol, int octave);

// A chord change: symbol and length in beats.
struct Change {
  std::string chord;
  double beats;
};

}  // namespace soundgen
