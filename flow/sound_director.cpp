#include "flow/sound_director.h"

namespace {
void Rewind(AudioDevice& audio, SoundId sound) { audio.SetCurrentPosition(sound, 0); }

void RewindAndStop(AudioDevice& audio, SoundId sound) {
  Rewind(audio, sound);
  audio.Stop(sound);
}

void PlayLooping(AudioDevice& audio, SoundId sound) { audio.Play(sound, true); }
void PlayOnce(AudioDevice& audio, SoundId sound) { audio.Play(sound, false); }

// Called every update: a play on a buffer that plays already changes nothing,
// so each piece starts from its beginning when its state is entered.
void PlayStateMusic(AudioDevice& audio, SoundSet& sounds, GameState state) {
  switch (state) {
    case GameState::Title:
    case GameState::TitleFadeOut:
      RewindAndStop(audio, sounds.bgmStageSelect);  // back from the stage select
      PlayLooping(audio, sounds.bgmTitle);
      break;
    case GameState::StageSelect:
      RewindAndStop(audio, sounds.bgmTitle);
      RewindAndStop(audio, sounds.bgmResult);
      PlayLooping(audio, sounds.bgmStageSelect);
      break;
    case GameState::StageIntro:
      break;  // the stage-select music plays on
    case GameState::Playing:
      RewindAndStop(audio, sounds.bgmStageSelect);
      PlayLooping(audio, sounds.bgmGame);
      break;
    case GameState::Goal:
    case GameState::Result:
      RewindAndStop(audio, sounds.bgmGame);
      PlayLooping(audio, sounds.bgmResult);
      break;
  }
}

// One sound per jump; landing cuts off a sound still playing.
void DirectJumpSound(Game& game) {
  AudioDevice& audio = game.Audio();
  SoundSet& sounds = game.sounds;
  if (!game.playerExtras.jumpInProgress) {
    RewindAndStop(audio, sounds.jumpSound);
    RewindAndStop(audio, sounds.jumpHighSound);
    sounds.jumpSoundLatch = 0;
    return;
  }
  if (sounds.jumpSoundLatch != 0) return;
  PlayOnce(audio, game.player.ballKind == BallKind::Winged ? sounds.jumpHighSound : sounds.jumpSound);
  sounds.jumpSoundLatch = 1;
}

// A taken item keeps asking for its sound until its buffer reports playing.
template <std::size_t N>
void DirectPickupSounds(AudioDevice& audio, const Item (&items)[N], const SoundId (&buffers)[N],
                        std::int32_t (&pending)[N]) {
  for (std::size_t i = 0; i < N; ++i) {
    if (items[i].state == ItemState::Taken) pending[i] = 1;
    if (pending[i] != 0) PlayOnce(audio, buffers[i]);
    if ((audio.GetStatus(buffers[i]) & kSoundStatusPlaying) != 0) pending[i] = 0;
  }
}

void DirectWallSounds(Game& game) {
  AudioDevice& audio = game.Audio();
  for (int i = 0; i < kWallCount; ++i) {
    if (game.walls.wallBreakSoundOn[i] != 0) {
      PlayOnce(audio, game.sounds.wallBreakSound[i]);
    } else {
      RewindAndStop(audio, game.sounds.wallBreakSound[i]);
    }
  }
}

// Stopped and rewound: the state's music restarts from its beginning on release.
void SilenceMusic(AudioDevice& audio, const SoundSet& sounds) {
  for (SoundId music : {sounds.bgmTitle, sounds.bgmStageSelect, sounds.bgmGame, sounds.bgmResult}) {
    audio.Stop(music);
    Rewind(audio, music);
  }
}
}  // namespace

void SoundDirector(Game& game) {
  AudioDevice& audio = game.Audio();
  SoundSet& sounds = game.sounds;
  PlayStateMusic(audio, sounds, game.flow.gameState);
  if (game.flow.gameState == GameState::Playing) {
    DirectJumpSound(game);
    ItemSet& items = game.items;
    DirectPickupSounds(audio, items.miniBalls, sounds.miniBallSound, sounds.miniBallSoundPending);
    DirectPickupSounds(audio, items.pins, sounds.pinSound, sounds.pinSoundPending);
    DirectPickupSounds(audio, items.knives, sounds.knifeSound, sounds.knifeSoundPending);
    DirectWallSounds(game);
  }
  if (game.input.Held(Button::Music)) SilenceMusic(audio, sounds);
}
