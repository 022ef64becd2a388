#pragma once
#include <filesystem>
#include <string>

#include "app/game.h"
#include "platform/headless/headless_audio.h"
#include "platform/headless/headless_graphics.h"
#include "platform/headless/headless_system.h"

// A fresh game on the headless platform, with a fixed calendar time.
struct HeadlessGame {
  HeadlessGame();
  HeadlessGraphics graphics;
  HeadlessAudio audio;
  HeadlessSystem system;
  Game game;

  // Advances the fake clock by 16 ms and runs one frame of the frame driver.
  void StepFrame();
};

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
