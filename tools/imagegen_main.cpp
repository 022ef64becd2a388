// Paints every picture of the game: imagegen OUTDIR writes OUTDIR/img/*;
// imagegen --icons OUTDIR NAME writes the desktop icon in the icon theme's
// layout under OUTDIR/hicolor/.
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/imagegen/app_icon.h"
#include "tools/imagegen/imagegen.h"

int main(int argc, char** argv) {
  const bool icons = argc == 4 && std::strcmp(argv[1], "--icons") == 0;
  if (argc != 2 && !icons) {
    std::fprintf(stderr, "usage: imagegen OUTDIR | imagegen --icons OUTDIR NAME\n");
    return 2;
  }
  std::string error;
  const bool written = icons ? imagegen::WriteAppIcons(argv[2], argv[3], error)
                             : imagegen::WriteAllImages(argv[1], error);
  if (!written) {
    std::fprintf(stderr, "imagegen: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
