#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "tools/soundgen/wav.h"

namespace soundgen {

// Rates: music at 22050 Hz keeps the files small; effects get the full 44100 Hz.
constexpr int kMusicRate = 22050;
constexpr int kEffectRate = 44100;

struct SoundFile {
  std::string name;  // file name under sound/
  bool loops = false;
  Pcm pcm;
};

// Synthesises every sound of the game.
std::vector<SoundFile> MakeAllSounds();

// Writes every sound into outDir/sound/. Returns false (with a reason) on a write failure.
bool WriteAllSounds(const std::filesystem::path& outDir, std::string& error);

}  // namespace soundgen
