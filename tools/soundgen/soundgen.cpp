#include "tools/soundgen/soundgen.h"

#include <system_error>

#include "tools/soundgen/effects.h"
#include "tools/soundgen/music.h"

namespace soundgen {

namespace {

// Every loop is levelled to one loudness, so no screen's music jumps out or
// drops away; the peak limit only keeps headroom below full scale. Effects
// peak a touch higher so they cut through.
constexpr float kMusicPeak = 0.85f;
constexpr float kMusicRms = 0.13f;
constexpr float kEffectPeak = 0.80f;

}  // namespace

std::vector<SoundFile> MakeAllSounds() {
  std::vector<SoundFile> files;
  files.push_back({"bgm_title.WAV", true, ToPcm(TitleMusic(kMusicRate), kMusicRate, kMusicPeak, kMusicRms)});
  files.push_back({"bgm_sselect.WAV", true, ToPcm(StageSelectMusic(kMusicRate), kMusicRate, kMusicPeak, kMusicRms)});
  files.push_back({"bgm_game.WAV", true, ToPcm(GameMusic(kMusicRate), kMusicRate, kMusicPeak, kMusicRms)});
  files.push_back({"bgm_result.WAV", true, ToPcm(ResultMusic(kMusicRate), kMusicRate, kMusicPeak, kMusicRms)});
  files.push_back({"jump.WAV", false, ToPcm(JumpEffect(kEffectRate), kEffectRate, kEffectPeak)});
  files.push_back({"jump_high.WAV", false, ToPcm(HighJumpEffect(kEffectRate), kEffectRate, kEffectPeak)});
  files.push_back({"item.WAV", false, ToPcm(PickUpEffect(kEffectRate), kEffectRate, kEffectPeak)});
  files.push_back({"wall_break.WAV", false, ToPcm(WallBreakEffect(kEffectRate), kEffectRate, kEffectPeak)});
  return files;
}

bool WriteAllSounds(const std::filesystem::path& outDir, std::string& error) {
  const std::filesystem::path dir = outDir / "sound";
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  for (const SoundFile& file : MakeAllSounds()) {
    if (!WriteWav(file.pcm, dir / file.name)) {
      error = "cannot write " + (dir / file.name).string();
      return false;
    }
  }
  return true;
}

}  // namespace soundgen
