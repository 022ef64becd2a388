/*
 * Pushes the settings into the running game: key names and pad controls to the input side, the two
 * volumes to the audio device as gains. ApplyKeyBindings also writes back, so a refused name is
 * replaced in game.settings itself. ApplyVolumes works on the ids in game.sounds at that moment,
 * so sounds loaded later need another call.
 */
#include "app/apply_settings.h"

#include "app/settings.h"
#include "flow/input.h"
#include "platform/log.h"

namespace {

// The first key of a binding, as the screen shows it.
std::string FirstName(const std::string& names) {
  // For " Left ,A" the cut at the comma gives " Left ", and trimming from index 1 to 4 leaves
  // "Left".
  const std::string first = names.substr(0, names.find(','));
  const auto start = first.find_first_not_of(" \t");
  if (start == std::string::npos) return {};
  return first.substr(start, first.find_last_not_of(" \t") - start + 1);
}

template <std::size_t N>
void SetGains(AudioDevice& audio, const SoundId (&sounds)[N], float gain) {
  for (SoundId sound : sounds) audio.SetGain(sound, gain);
}

}  // namespace

void ApplyKeyBindings(Game& game) {
  for (int i = 0; i < kButtonCount; ++i) {
    const Button button = static_cast<Button>(i);
    // A reference, so the default names stored on failure are also what the label below is made
    // from.
    std::string& names = game.settings.keyNames[i];
    if (!game.System().BindKey(KeyOf(button), names)) {
      LogLine("settings: unknown key in \"" + names + "\"; using " + DefaultKeyNames(button));
      names = DefaultKeyNames(button);
      game.System().BindKey(KeyOf(button), names);
    }
    game.controls.keyLabels[i] = FirstName(names);
  }
  game.controls.padBindings = game.settings.pad;
}

void ApplyVolumes(Game& game) {
  AudioDevice& audio = game.Audio();
  SoundSet& sounds = game.sounds;
  const float music = VolumeGain(game.settings.musicVolume);
  const float effects = VolumeGain(game.settings.effectsVolume);
  for (SoundId bgm : {sounds.bgmTitle, sounds.bgmStageSelect, sounds.bgmGame, sounds.bgmResult}) {
    audio.SetGain(bgm, music);
  }
  audio.SetGain(sounds.jumpSound, effects);
  audio.SetGain(sounds.jumpHighSound, effects);
  SetGains(audio, sounds.miniBallSound, effects);
  SetGains(audio, sounds.pinSound, effects);
  SetGains(audio, sounds.knifeSound, effects);
  SetGains(audio, sounds.wallBreakSound, effects);
}
