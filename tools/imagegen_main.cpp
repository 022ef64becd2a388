// Paints every picture of the game: imagegen OUTDIR writes OUTDIR/img/*.
#include <cstdio>
#include <string>

#include "tools/imagegen/imagegen.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: imagegen OUTDIR\n");
    return 2;
  }
  std::string error;
  if (!imagegen::WriteAllImages(argv[1], error)) {
    std::fprintf(stderr, "imagegen: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
