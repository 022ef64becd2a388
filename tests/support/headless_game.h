#pragma once
#include <filesystem>
#include <string>

#include "app/headless_game.h"
#include "tests/support/enum_printing.h"

// A scratch folder that becomes the working directory for the test's lifetime,
// with empty data/x_file, data/img, data/sound and data/txt folders.
class ScopedDataDir {
 public:
  ScopedDataDir();
  ~ScopedDataDir();
  ScopedDataDir(const ScopedDataDir&) = delete;
  ScopedDataDir& operator=(const ScopedDataDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // Writes a file under the scratch folder (relative path, folders made as needed).
  void WriteFile(const std::string& relativePath, const std::string& bytes) const;

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};
