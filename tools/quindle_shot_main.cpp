// quindle-shot OUTDIR: renders the game's screens with the real drawing code
// and saves them as PNG files (run it under a virtual X server in CI).
#include <cstdio>
#include <string>

#include "tools/shot/screen_tour.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: quindle-shot OUTDIR\n");
    return 2;
  }
  const int saved = shot::RunScreenTour(argv[1]);
  if (saved < 0) {
    std::fprintf(stderr, "quindle-shot: no OpenGL window could be opened\n");
    return 1;
  }
  std::printf("saved %d screenshots in %s\n", saved, argv[1]);
  return 0;
}
