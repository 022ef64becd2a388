// shot-diff BEFORE_DIR AFTER_DIR: compares the PNG screenshots of two
// quindle-shot runs and prints, per picture, the largest difference of any
// channel of any pixel and how many pixels differ. Exit 0 when every picture
// is in both folders and no channel differs by more than one level.
#include <stb/stb_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

struct Picture {
  int width = 0;
  int height = 0;
  unsigned char* pixels = nullptr;
  ~Picture() { stbi_image_free(pixels); }
  bool Load(const fs::path& path) {
    int channels = 0;
    pixels = stbi_load(path.string().c_str(), &width, &height, &channels, 4);
    return pixels != nullptr;
  }
};

constexpr int kAllowedLevels = 1;

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: shot-diff BEFORE_DIR AFTER_DIR\n");
    return 2;
  }
  std::set<std::string> names;
  for (const char* dir : {argv[1], argv[2]}) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(dir, error)) {
      if (entry.path().extension() == ".png") names.insert(entry.path().filename().string());
    }
    if (error) {
      std::fprintf(stderr, "shot-diff: cannot read %s\n", dir);
      return 2;
    }
  }
  bool same = !names.empty();
  for (const std::string& name : names) {
    Picture before;
    Picture after;
    if (!before.Load(fs::path(argv[1]) / name) || !after.Load(fs::path(argv[2]) / name)) {
      std::printf("%-20s missing or unreadable on one side\n", name.c_str());
      same = false;
      continue;
    }
    if (before.width != after.width || before.height != after.height) {
      std::printf("%-20s sizes differ\n", name.c_str());
      same = false;
      continue;
    }
    int largest = 0;
    long differing = 0;
    const long count = static_cast<long>(before.width) * before.height;
    for (long p = 0; p < count; ++p) {
      int pixelLargest = 0;
      for (int c = 0; c < 4; ++c) {
        pixelLargest = std::max(pixelLargest, std::abs(before.pixels[4 * p + c] - after.pixels[4 * p + c]));
      }
      largest = std::max(largest, pixelLargest);
      differing += pixelLargest > 0 ? 1 : 0;
    }
    std::printf("%-20s largest difference %3d, %ld pixels differ\n", name.c_str(), largest,
                differing);
    same = same && largest <= kAllowedLevels;
  }
  std::printf(same ? "same picture\n" : "pictures differ\n");
  return same ? 0 : 1;
}
