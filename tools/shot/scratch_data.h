#pragma once
#include <filesystem>

namespace shot {

// A private copy of the game's data in a fresh temporary folder, which is the
// working directory while this lives; the tour's finished runs then record
// into the copy, never into the player's records. Removed at the end.
class ScratchData {
 public:
  explicit ScratchData(const std::filesystem::path& dataDir);
  ~ScratchData();
  ScratchData(const ScratchData&) = delete;
  ScratchData& operator=(const ScratchData&) = delete;

  // False (and logged) when the copy could not be made.
  bool Ready() const { return ready_; }

 private:
  std::filesystem::path root_;
  std::filesystem::path previous_;
  bool ready_ = false;
};

}  // namespace shot
