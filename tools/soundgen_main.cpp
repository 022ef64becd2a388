// Synthesises every sound of the game: soundgen OUTDIR writes OUTDIR/sound/*.
// --levels prints length, peak, RMS and seam figures of each sound instead.
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/soundgen/soundgen.h"

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--levels") == 0) {
    for (const soundgen::SoundFile& file : soundgen::MakeAllSounds()) {
      const soundgen::Levels l = soundgen::Measure(file.pcm);
      std::printf("%-16s %6.2f s  peak %.3f  rms %.3f  largest step %.3f  seam %.3f\n", file.name.c_str(), l.seconds,
                  l.peak, l.rms, l.largestStep, l.seamStep);
    }
    return 0;
  }
  if (argc != 2) {
    std::fprintf(stderr, "usage: soundgen OUTDIR | soundgen --levels\n");
    return 2;
  }
  std::string error;
  if (!soundgen::WriteAllSounds(argv[1], error)) {
    std::fprintf(stderr, "soundgen: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
