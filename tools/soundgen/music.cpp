/*
 * Composes four looping pieces as data: a chord list, a melody string and drum patterns, all
 * placed on a Song by beat number. ForEachChange turns chord lengths into start beats, and Root,
 * Fifth and Chord fold the chord's notes into a register suited to each instrument. The parts are
 * added into the Song's ring, and Mixdown is called once they are all in. Chords, melody and drums
 * are timed separately, so each has to fill the same number of beats as the bars given to the
 * Song.
 */
#include "tools/soundgen/music.h"

#include <algorithm>
#include <functional>
#include <string>

#include "tools/soundgen/song.h"

namespace soundgen {

namespace {

// Calls `each(chord, startBeat, beats)` for every change in order.
void ForEachChange(const std::vector<Change>& changes, const std::function<void(const std::string&, double, double)>& each) {
  // Starts are the running sum of the lengths, so changing one length moves every later chord.
  double beat = 0.0;
  for (const Change& change : changes) {
    each(change.chord, beat, change.beats);
    beat += change.beats;
  }
}

// A note folded into [low, low + 12).
int Fold(int midi, int low) {
  while (midi < low) midi += 12;
  while (midi >= low + 12) midi -= 12;
  return midi;
}

// Each note is folded on its own, so chords turn into inversions and stay in one octave instead of
// leaping with their roots. With low = 55, G (67, 71, 74) becomes 55, 59, 62.
void Chord(Song& song, Instrument instrument, const std::string& symbol, double beat, double beats, int low, float volume) {
  for (int note : ChordNotes(symbol, 4)) song.Note(instrument, beat, beats, Fold(note, low), volume);
}

int Root(const std::string& symbol, int low) { return Fold(ChordNotes(symbol, 4)[0], low); }
// Index 2 is the fifth in the major, minor, seventh and 7sus chords alike, since the 7sus fourth
// takes the place of the third.
int Fifth(const std::string& symbol, int low) { return Fold(ChordNotes(symbol, 4)[2], low); }

}  // namespace

std::vector<float> TitleMusic(int sampleRate) {
  // 16 bars of 4 beats at 132 beats a minute last about 29.1 s. The chord lengths below add up to
  // the same 64 beats; any excess would wrap round onto the opening.
  Song song(sampleRate, 132, 4, 16, 0x71e0001u);
  const std::vector<Change> chords = {{"C", 4}, {"Am", 4}, {"F", 4},  {"G", 4}, {"C", 4},  {"Am", 4},
                                      {"Dm", 2}, {"G", 2},  {"C", 4},  {"F", 4}, {"C", 4},  {"Dm", 4},
                                      {"G", 4}, {"Em", 2},  {"A7", 2}, {"Dm", 4}, {"G", 4}, {"G7", 4}};
  // Oom-pah: bass on beats 1 and 3, organ chords on 2 and 4.
  ForEachChange(chords, [&](const std::string& chord, double start, double beats) {
    for (double b = 0; b < beats; b += 1.0) {
      const double at = start + b;
      // Parity is taken from the beat in the piece, not in the chord. This works because each
      // change starts on an even beat, so even a two-beat chord gets one bass note and one organ
      // chord.
      if (static_cast<int>(at) % 2 == 0) {
        const bool onFirst = static_cast<int>(at) % 4 == 0;
        // The fifth is folded from 31, below the root's 36, so the bass drops on beat 3: C goes
        // from 36 to 31. A chord that enters on beat 3 is heard over its fifth.
        song.Note(Instrument::Tuba, at, 0.8, onFirst ? Root(chord, 36) : Fifth(chord, 31), 0.32f);
      } else {
        Chord(song, Instrument::Organ, chord, at, 0.45, 55, 0.09f);
      }
    }
  });
  // One bar of 4 beats per row. The rows join into a single string, so the space at each row's end
  // keeps notes apart, and a length carries over into the next row until another is given.
  const std::string melody =
      "E5:.5 G5 C6:1 B5:.5 C6 G5:1 "
      "A5:.5 G5 E5:1 C5:.5 E5 A5:1 "
      "A5:.5 C6 F6:1 E6:.5 D6 C6:1 "
      "B5:.5 C6 D6:1 G5:2 "
      "E5:.5 G5 C6:1 B5:.5 C6 E6:1 "
      "D6:.5 C6 A5:1 E5 A5 "
      "F5:.5 A5 D6:1 B5:.5 G5 D5 F5 "
      "E5:1 G5:.5 E5 C5:1 r "
      "C6:1.5 A5:.5 F5:1 A5 "
      "G5:1.5 E5:.5 C5:1 E5 "
      "F5:.5 E5 F5 A5 D6:1 C6 "
      "B5:.5 A5 G5 F5 D5:2 "
      "E5:.5 G5 B5:1 C#6:.5 E6 A5:1 "
      "D6:1.5 F6:.5 E6 D6 A5:1 "
      "B5:.5 D6 G6:1 F6:.5 E6 D6:1 "
      "F6:.5 D6 B5 G5 F5 G5 B5 D6";
  song.Line(Instrument::Calliope, 0, melody, 0.40f);
  // The same tune, quietly an octave higher, brightens the lead.
  song.Line(Instrument::Bell, 0, melody, 0.09f, 12);
  for (int bar = 0; bar < song.Bars(); ++bar) {
    const double b = bar * 4.0;
    song.Hit(Drum::Kick, b, 0.55f);
    song.Hit(Drum::Kick, b + 2, 0.45f);
    song.Hit(Drum::Snare, b + 1, 0.22f);
    song.Hit(Drum::Snare, b + 3, 0.22f);
    for (int e = 0; e < 8; ++e) song.Hit(Drum::HatClosed, b + e * 0.5, e % 2 == 0 ? 0.12f : 0.08f);
  }
  song.Hit(Drum::Crash, 0, 0.22f);
  song.Hit(Drum::Crash, 32, 0.22f);
  return song.Mixdown();
}

std::vector<float> StageSelectMusic(int sampleRate) {
  Song song(sampleRate, 92, 4, 12, 0x5e1ec700u);
  const std::vector<Change> chords = {{"Fmaj7", 4}, {"Em7", 2}, {"A7", 2},  {"Dm7", 4}, {"Cm7", 2},
                                      {"F7", 2},    {"Bbmaj7", 4}, {"Am7", 4}, {"Gm7", 4}, {"C7", 4},
                                      {"Fmaj7", 4}, {"Dm7", 4}, {"Gm7", 4}, {"C7sus", 2}, {"C7", 2}};
  ForEachChange(chords, [&](const std::string& chord, double start, double beats) {
    Chord(song, Instrument::Pad, chord, start, beats, 53, 0.07f);
    // Gentle arpeggio up and down the chord in eighths.
    std::vector<int> tones = ChordNotes(chord, 4);
    // Folding can put a chord's upper note below its root, so the tones are sorted to make the
    // arpeggio rise: Fmaj7 (65, 69, 72, 76) folds to 65, 69, 72, 64 and is played from 64, 65, 69,
    // 72.
    for (int& t : tones) t = Fold(t, 62);
    std::sort(tones.begin(), tones.end());
    const int pattern[] = {0, 1, 2, 3, 2, 1, 0, 2};
    for (int e = 0; e < static_cast<int>(beats * 2); ++e) {
      // The pattern restarts with each chord, so a two-beat chord only climbs. The remainder keeps
      // the index in range if a three-note chord is used.
      const int index = pattern[e % 8] % static_cast<int>(tones.size());
      song.Note(Instrument::Pluck, start + e * 0.5, 0.45, tones[static_cast<std::size_t>(index)], 0.10f);
    }
    for (double b = 0; b < beats; b += 2.0) {
      song.Note(Instrument::Bass, start + b, 1.8, b == 0 ? Root(chord, 36) : Fifth(chord, 36), 0.24f);
    }
  });
  const std::string melody =
      "A5:1.5 G5:.5 F5:1 C5 "
      "G5:2 E5:1 C#5 "
      "D5:1.5 F5:.5 A5:2 "
      "G5:1.5 Bb5:.5 A5:1 Eb5 "
      "D5:1.5 F5:.5 A5:1 F5 "
      "E5:2 C5:1 E5 "
      "F5:1.5 D5:.5 Bb4:1 D5 "
      "C5:1 E5 G5 Bb5 "
      "A5:2 C6:1 A5 "
      "F5:2 D5:1 F5 "
      "G5:1.5 F5:.5 D5:1 Bb4 "
      "C5:2 E5:1 G5";
  song.Line(Instrument::Flute, 0, melody, 0.26f);
  for (int bar = 0; bar < song.Bars(); ++bar) {
    const double b = bar * 4.0;
    song.Hit(Drum::Kick, b, 0.32f);
    song.Hit(Drum::Kick, b + 2.5, 0.18f);
    song.Hit(Drum::Clap, b + 2, 0.10f);
    for (int e = 0; e < 8; ++e) song.Hit(Drum::Shaker, b + e * 0.5, e % 2 == 1 ? 0.16f : 0.09f);
  }
  return song.Mixdown();
}

std::vector<float> GameMusic(int sampleRate) {
  Song song(sampleRate, 152, 4, 16, 0x9a3e0001u);
  const char* bars[] = {"Am", "F", "G", "Em", "Am", "F", "G", "E7", "F", "G", "Am", "Am", "Dm", "Em", "F", "E7"};
  // The table needs one chord for each of the 16 bars.
  for (int bar = 0; bar < 16; ++bar) {
    const std::string chord = bars[bar];
    const double b = bar * 4.0;
    const int root = Root(chord, 33);
    // Eighths alternate between the root and the octave above: Am gives 33, 45, 33, 45.
    for (int e = 0; e < 8; ++e) song.Note(Instrument::Bass, b + e * 0.5, 0.42, root + (e % 2 == 1 ? 12 : 0), 0.34f);
    for (int beat = 0; beat < 4; ++beat) Chord(song, Instrument::Square, chord, b + beat + 0.5, 0.28, 57, 0.045f);
  }
  const std::string melody =
      "A5:.5 A5 G5 A5 r E5 G5 A5 "
      "C6:.75 A5 F5:.5 A5:1 C6 "
      "B5:.5 B5 A5 B5 r G5 A5 B5 "
      "E6:1.5 D6:.5 B5:1 G5 "
      "A5:.5 A5 G5 A5 r E5 G5 A5 "
      "C6:.75 D6 C6:.5 A5:1 F5 "
      "G5:.5 A5 B5 D6 G6:1 D6 "
      "E6:1.5 D6:.5 B5 G#5 E5:1 "
      "A5:1 C6 F6:1.5 E6:.5 "
      "D6:1 B5 G5:1.5 A5:.5 "
      "C6:.5 B5 A5 E5 A5:1 C6 "
      "E6:2 D6:.5 C6 B5 C6 "
      "D6:1 F6 A5:1.5 D6:.5 "
      "B5:1 E6 G5:1.5 B5:.5 "
      "C6:.5 A5 F5 A5 C6 F6 E6 C6 "
      "B5:1 G#5 E5:.5 G#5 B5 D6";
  song.Line(Instrument::Square, 0, melody, 0.20f, -12);
  song.Line(Instrument::Bell, 0, melody, 0.05f);
  for (int bar = 0; bar < 16; ++bar) {
    const double b = bar * 4.0;
    for (int beat = 0; beat < 4; ++beat) song.Hit(Drum::Kick, b + beat, 0.62f);
    song.Hit(Drum::Snare, b + 1, 0.40f);
    song.Hit(Drum::Clap, b + 1, 0.12f);
    // Bars 8 and 16 swap the last backbeat for four sixteenths growing from 0.22 to 0.40, leading
    // into the crash at beat 32 and the one at the loop's start.
    const bool fill = bar % 8 == 7;
    if (fill) {
      for (int s = 0; s < 4; ++s) song.Hit(Drum::Snare, b + 3 + s * 0.25, 0.22f + 0.06f * s);
    } else {
      song.Hit(Drum::Snare, b + 3, 0.40f);
      song.Hit(Drum::Clap, b + 3, 0.12f);
    }
    for (int e = 0; e < 8; ++e) {
      if (e == 7) song.Hit(Drum::HatOpen, b + 3.5, 0.10f);
      else song.Hit(Drum::HatClosed, b + e * 0.5, e % 2 == 1 ? 0.16f : 0.10f);
    }
  }
  song.Hit(Drum::Crash, 0, 0.25f);
  song.Hit(Drum::Crash, 32, 0.25f);
  return song.Mixdown();
}

std::vector<float> ResultMusic(int sampleRate) {
  Song song(sampleRate, 120, 4, 12, 0xfa7fa7e1u);
  const std::vector<Change> chords = {{"C", 4}, {"C", 4}, {"F", 4},  {"C", 4}, {"G", 4},  {"C", 4}, {"F", 2},
                                      {"G", 2}, {"C", 4}, {"Am", 4}, {"F", 4}, {"D7", 4}, {"G7", 4}};
  ForEachChange(chords, [&](const std::string& chord, double start, double beats) {
    for (double b = 0; b < beats; b += 2.0) {
      // Every two beats bring a low note, a soft root an octave up on the next beat, and a brass
      // chord over both.
      song.Note(Instrument::Tuba, start + b, 0.9, b == 0 ? Root(chord, 36) : Fifth(chord, 31), 0.32f);
      song.Note(Instrument::Tuba, start + b + 1, 0.5, Root(chord, 48), 0.12f);
      Chord(song, Instrument::Brass, chord, start + b, 1.4, 53, 0.055f);
    }
  });
  // The opening triplet is written .3333, .3333 and .3334 so that it adds up to exactly one beat;
  // three equal rounded lengths would leave everything after it slightly early.
  const std::string melody =
      "G4:.3333 G4 G4:.3334 C5:1 E5 G5 "
      "E5:.75 G5:.25 C6:3 "
      "A5:1 C6 A5 F5 "
      "G5:1.5 E5:.5 C5:2 "
      "D5:.3333 D5 D5:.3334 G5:1 B5 D6 "
      "C6:2 G5:1 E5 "
      "F5:1 A5 G5 B5 "
      "C6:3 r:1 "
      "E5:1 A5 C6:1.5 B5:.5 "
      "A5:1 F5 C6:2 "
      "F#5:1 A5 D6 C6 "
      "D6:1 B5 G5 F5:.5 D5";
  song.Line(Instrument::Brass, 0, melody, 0.34f);
  song.Line(Instrument::Bell, 0, melody, 0.06f, 12);
  // Snare march, timpani on the big bars, a roll into the loop's return.
  const char* march = "x.xxx.x.x.xxx...";
  for (int bar = 0; bar < song.Bars(); ++bar) {
    const double b = bar * 4.0;
    song.Hit(Drum::Kick, b, 0.35f);
    song.Hit(Drum::Kick, b + 2, 0.30f);
    // The pattern is read by index, one character per sixteenth, so it must stay 16 characters
    // long.
    for (int s = 0; s < 16; ++s) {
      if (march[s] == 'x') song.Hit(Drum::Snare, b + s * 0.25, s % 4 == 0 ? 0.16f : 0.09f);
    }
  }
  // The pitch factor of about 1.335 puts these strokes roughly a fourth above the closing roll.
  for (int bar : {0, 4, 8}) song.Hit(Drum::Timpani, bar * 4.0, 0.45f, 130.81 / 98.0);
  // Covers the last bar, beats 44 to 47.75, swelling from 0.12 to 0.42; its tail rings on under
  // the first beat.
  for (int s = 0; s < 16; ++s) song.Hit(Drum::Timpani, 44 + s * 0.25, 0.12f + 0.02f * s, 1.0);
  song.Hit(Drum::Crash, 0, 0.28f);
  song.Hit(Drum::Crash, 32, 0.22f);
  return song.Mixdown();
}

}  // namespace soundgen
