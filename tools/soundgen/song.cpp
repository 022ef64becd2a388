/*
 * Places rendered notes and drums on a beat grid and adds them into a ring one loop long. Line
 * parses a melody and passes its notes to Note, which like Hit renders a sound for Mix to add.
 * NoteNumber and ChordNotes turn names into MIDI numbers.
 */
#include "tools/soundgen/song.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace soundgen {

// The length is rounded once for the whole loop: 64 beats at 132 a minute and 44100 Hz give
// 1282909 samples. It must not be zero, as Mix divides by it.
Song::Song(int sampleRate, double beatsPerMinute, int beatsPerBar, int bars, std::uint32_t noiseSeed)
    : sampleRate_(sampleRate),
      secondsPerBeat_(60.0 / beatsPerMinute),
      beatsPerBar_(beatsPerBar),
      bars_(bars),
      ring_(static_cast<std::size_t>(std::lround(bars * beatsPerBar * secondsPerBeat_ * sampleRate)), 0.0f),
      noise_(noiseSeed) {}

void Song::Mix(const std::vector<float>& sound, double beat, float volume) {
  const std::size_t length = ring_.size();
  const long start = std::lround(beat * secondsPerBeat_ * sampleRate_);
  for (std::size_t i = 0; i < sound.size(); ++i) {
    const long at = (start + static_cast<long>(i)) % static_cast<long>(length);
    // The remainder of a negative position is negative, so a sound starting before beat 0 is moved
    // to the loop's end: with length 100, -3 becomes 97.
    ring_[static_cast<std::size_t>(at < 0 ? at + static_cast<long>(length) : at)] += sound[i] * volume;
  }
}

void Song::Note(Instrument instrument, double beat, double beats, double midi, float volume) {
  Mix(RenderNote(instrument, MidiToHz(midi), beats * secondsPerBeat_, sampleRate_), beat, volume);
}

void Song::Hit(Drum drum, double beat, float volume, double pitch) {
  Mix(RenderDrum(drum, sampleRate_, noise_, pitch), beat, volume);
}

double Song::Line(Instrument instrument, double startBeat, const std::string& notes, float volume, int transpose) {
  std::istringstream in(notes);
  std::string token;
  double beat = startBeat, length = 1.0;
  while (in >> token) {
    const std::size_t colon = token.find(':');
    if (colon != std::string::npos) length = std::atof(token.substr(colon + 1).c_str());
    const std::string pitches = token.substr(0, colon);
    if (pitches != "r") {
      std::size_t from = 0;
      while (from <= pitches.size()) {
        const std::size_t plus = pitches.find('+', from);
        const std::string name = pitches.substr(from, plus == std::string::npos ? std::string::npos : plus - from);
        const int midi = NoteNumber(name);
        // Slightly short notes so repeated ones stay apart.
        if (midi >= 0) Note(instrument, beat, length * 0.92, midi + transpose, volume);
        if (plus == std::string::npos) break;
        from = plus + 1;
      }
    }
    // Time passes for rests and unreadable names too, so a bad note leaves a gap without shifting
    // the rest.
    beat += length;
  }
  return beat;
}

int NoteNumber(const std::string& name) {
  if (name.empty()) return -1;
  static const int kSteps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  const char letter = name[0];
  if (letter < 'A' || letter > 'G') return -1;
  int semitone = kSteps[letter - 'A'];
  std::size_t i = 1;
  while (i < name.size() && (name[i] == '#' || name[i] == 'b')) semitone += name[i++] == '#' ? 1 : -1;
  if (i >= name.size()) return -1;
  // Octaves turn over at C, so Bb3 is 12 * 4 + 11 - 1 = 58.
  return 12 * (std::atoi(name.c_str() + i) + 1) + semitone;
}

// The symbol must not be empty. "Bbmaj7" in octave 4 splits into Bb4 (70) and "maj7", giving 70,
// 74, 77, 81. An unlisted suffix falls back to a major triad.
std::vector<int> ChordNotes(const std::string& symbol, int octave) {
  std::size_t i = 1;
  if (i < symbol.size() && (symbol[i] == '#' || symbol[i] == 'b')) ++i;
  const int root = NoteNumber(symbol.substr(0, i) + std::to_string(octave));
  const std::string quality = symbol.substr(i);
  std::vector<int> intervals;
  if (quality == "m") intervals = {0, 3, 7};
  else if (quality == "7") intervals = {0, 4, 7, 10};
  else if (quality == "maj7") intervals = {0, 4, 7, 11};
  else if (quality == "m7") intervals = {0, 3, 7, 10};
  else if (quality == "7sus") intervals = {0, 5, 7, 10};
  else if (quality == "dim") intervals = {0, 3, 6};
  else intervals = {0, 4, 7};
  std::vector<int> notes;
  for (int step : intervals) notes.push_back(root + step);
  return notes;
}

}  // namespace soundgen
