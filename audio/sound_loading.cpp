#include "audio/sound_loading.h"

#include <string>
#include <vector>

#include "audio/sample_format.h"
#include "audio/wave_file.h"
#include "platform/file_read.h"
#include "platform/log.h"

namespace {
// The longest music track is a few MB; nothing the game plays comes near.
constexpr std::uint32_t kMaxSampleBytes = std::uint32_t{64} << 20;
// Sounds this long (the music) are read from their file as they play, where
// the device can and the samples need no converting; the effects stay whole.
constexpr std::uint32_t kStreamedSampleBytes = std::uint32_t{256} << 10;

void RefuseSound(const char* fileName, const std::string& problem) {
  if (fileName != nullptr) LogFileProblem(fileName, "cannot load (" + problem + ")");
}
}  // namespace

void LoadSound(AudioDevice& audio, const char* fileName, SoundId& target) {
  WaveFile wave;
  if (wave.Open(fileName) != kWaveSuccess) {
    const FileReadResult opened = wave.file.OpenResult();
    RefuseSound(fileName, opened == FileReadResult::Read ? "not a WAV file"
                                                         : FileReadProblem(opened, wave.file.OpenError()));
    wave.Close();
    return;
  }
  PcmFormat pcm = wave.FormatFields();
  const std::uint16_t sampleFormat = wave.SampleFormat();
  if (wave.dataChunk.size > kMaxSampleBytes) {
    RefuseSound(fileName, "more than 64 MiB of samples");
    wave.Close();
    return;
  }
  if (wave.dataChunk.size >= kStreamedSampleBytes && MixerTakesAsStored(sampleFormat, pcm)) {
    const SoundId streamed =
        audio.CreateStreamedBuffer(pcm, fileName, wave.dataChunk.dataOffset, wave.dataChunk.size);
    if (streamed != kNoSound) {
      wave.Close();
      target = streamed;
      return;
    }
  }
  // Start-up only: the device keeps its own copy of the samples.
  std::vector<std::uint8_t> samples(wave.dataChunk.size);
  std::uint32_t bytesRead = 0;
  // A failed read leaves the rest silent; the buffer is made all the same.
  wave.Read(samples.data(), static_cast<std::uint32_t>(samples.size()), &bytesRead);
  wave.Close();
  if (!ConvertToMixerFormat(sampleFormat, pcm, samples)) {
    RefuseSound(fileName, "samples of a kind the mixer cannot play");
    return;
  }
  target = audio.CreateBuffer(pcm, samples.data(), samples.size());
}

namespace {
template <std::size_t N>
void DuplicateAll(AudioDevice& audio, SoundId source, SoundId (&targets)[N], std::size_t first) {
  for (std::size_t i = first; i < N; ++i) targets[i] = audio.DuplicateBuffer(source);
}

void Release(AudioDevice& audio, SoundId& sound) {
  audio.ReleaseBuffer(sound);
  sound = kNoSound;
}

template <std::size_t N>
void ReleaseAll(AudioDevice& audio, SoundId (&sounds)[N]) {
  for (SoundId& sound : sounds) Release(audio, sound);
}
}  // namespace

void LoadSounds(AudioDevice& audio, SoundSet& sounds) {
  LoadSound(audio, "data/sound/jump.WAV", sounds.jumpSound);
  LoadSound(audio, "data/sound/jump_high.WAV", sounds.jumpHighSound);
  LoadSound(audio, "data/sound/bgm_title.WAV", sounds.bgmTitle);
  LoadSound(audio, "data/sound/bgm_sselect.WAV", sounds.bgmStageSelect);
  LoadSound(audio, "data/sound/bgm_game.WAV", sounds.bgmGame);
  LoadSound(audio, "data/sound/bgm_result.WAV", sounds.bgmResult);
  LoadSound(audio, "data/sound/item.WAV", sounds.miniBallSound[0]);

  // Every item record gets its own buffer so pick-ups can overlap; all share
  // the one copy of the samples.
  const SoundId item = sounds.miniBallSound[0];
  DuplicateAll(audio, item, sounds.miniBallSound, 1);
  DuplicateAll(audio, item, sounds.pinSound, 0);
  DuplicateAll(audio, item, sounds.knifeSound, 0);

  LoadSound(audio, "data/sound/wall_break.WAV", sounds.wallBreakSound[0]);
  DuplicateAll(audio, sounds.wallBreakSound[0], sounds.wallBreakSound, 1);
}

void ReleaseSounds(AudioDevice& audio, SoundSet& sounds) {
  Release(audio, sounds.jumpSound);
  Release(audio, sounds.jumpHighSound);
  Release(audio, sounds.bgmTitle);
  Release(audio, sounds.bgmStageSelect);
  Release(audio, sounds.bgmGame);
  Release(audio, sounds.bgmResult);
  ReleaseAll(audio, sounds.miniBallSound);
  ReleaseAll(audio, sounds.pinSound);
  ReleaseAll(audio, sounds.knifeSound);
  ReleaseAll(audio, sounds.wallBreakSound);
}
