// Writes the game's meshes, mesh textures and placement files:
//   meshgen OUTDIR [--plot PLOTDIR]
// OUTDIR is normally data/ of the repository.
#include <cstdio>
#include <cstring>

#include "tools/meshgen/generate.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: meshgen OUTDIR [--plot PLOTDIR]\n");
    return 2;
  }
  const auto files = meshgen::GenerateAll(argv[1]);
  if (files.empty()) {
    std::fprintf(stderr, "meshgen: could not write under %s\n", argv[1]);
    return 1;
  }
  std::printf("meshgen: %zu files under %s\n", files.size(), argv[1]);
  if (argc >= 4 && std::strcmp(argv[2], "--plot") == 0 && !meshgen::PlotCourses(argv[3])) {
    std::fprintf(stderr, "meshgen: could not write plots under %s\n", argv[3]);
    return 1;
  }
  return 0;
}
