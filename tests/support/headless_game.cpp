/*
 * Sets up a scratch folder as the working directory, writes test files into it, and undoes both at
 * the end.
 */
#include "tests/support/headless_game.h"

#include <fstream>
#include <random>


ScopedDataDir::ScopedDataDir() {
  std::random_device device;
  path_ = std::filesystem::temp_directory_path() /
          ("quindle-test-" + std::to_string(device()) + std::to_string(device()));
  for (const char* folder : {"data/x_file", "data/img", "data/sound", "data/txt"}) {
    std::filesystem::create_directories(path_ / folder);
  }
  previous_ = std::filesystem::current_path();
  std::filesystem::current_path(path_);
}

// Leaves the folder before deleting it, so the process is not left in a removed directory. The
// error codes keep a failed cleanup from throwing out of a destructor.
ScopedDataDir::~ScopedDataDir() {
  std::error_code ignored;
  std::filesystem::current_path(previous_, ignored);
  std::filesystem::remove_all(path_, ignored);
}

void ScopedDataDir::WriteFile(const std::string& relativePath, const std::string& bytes) const {
  const std::filesystem::path file = path_ / relativePath;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out << bytes;
}
