/*
 * Checks which device buffers the sound loader creates, shares, streams and releases. Most tests
 * write small WAVE files into a ScopedDataDir, run LoadSounds or LoadSound, and read the result
 * from the handles and from the call list of a HeadlessAudio. A handle of kNoSound stands for a
 * sound that could not be loaded. StreamingAudio wraps the headless device to show when a sound is
 * handed over as a place in a file instead of as samples. The data directory has to be set up
 * before loading, since the paths are relative to it.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "audio/sound_loading.h"
#include "tests/support/headless_game.h"
#include "tests/support/wave_bytes.h"

using namespace wave_bytes;
using Op = HeadlessAudio::Call::Op;

namespace {
// Each file gets its own data size so the order of creation can be read back.
const std::vector<std::pair<const char*, std::size_t>>& SoundFiles() {
  // Listed in the order LoadSounds must create them, with sizes 1 to 8 to match. A size of 1
  // survives loading only while PcmWave writes one-byte frames, as incomplete frames are cut off.
  static const std::vector<std::pair<const char*, std::size_t>> files = {
      {"data/sound/jump.WAV", 1},      {"data/sound/jump_high.WAV", 2},
      {"data/sound/bgm_title.WAV", 3}, {"data/sound/bgm_sselect.WAV", 4},
      {"data/sound/bgm_game.WAV", 5},  {"data/sound/bgm_result.WAV", 6},
      {"data/sound/item.WAV", 7},      {"data/sound/wall_break.WAV", 8},
  };
  return files;
}

// The order here matters: it is also the order in which ReleaseSounds must let the buffers go. A
// new sound in SoundSet has to be added at its place in that order.
std::vector<SoundId> AllSounds(const SoundSet& s) {
  std::vector<SoundId> all = {s.jumpSound,      s.jumpHighSound, s.bgmTitle,
                              s.bgmStageSelect, s.bgmGame,       s.bgmResult};
  all.insert(all.end(), std::begin(s.miniBallSound), std::end(s.miniBallSound));
  all.insert(all.end(), std::begin(s.pinSound), std::end(s.pinSound));
  all.insert(all.end(), std::begin(s.knifeSound), std::end(s.knifeSound));
  all.insert(all.end(), std::begin(s.wallBreakSound), std::end(s.wallBreakSound));
  return all;
}

TEST(AudioSoundLoading, MissingFilesLeaveEveryBufferAbsent) {
  ScopedDataDir dir;
  HeadlessGame h;
  LoadSounds(h.game.Audio(), h.game.sounds);
  for (SoundId sound : AllSounds(h.game.sounds)) EXPECT_EQ(sound, kNoSound);
  // A missing file must not lead to an empty buffer on the device either.
  for (const auto& call : h.audio.calls) EXPECT_NE(call.op, Op::Create);
}

TEST(AudioSoundLoading, EveryItemRecordSharesTheOnePickupSample) {
  ScopedDataDir dir;
  dir.WriteFile("data/sound/item.WAV", PcmWave("abcd"));
  HeadlessGame h;
  LoadSounds(h.game.Audio(), h.game.sounds);
  const SoundSet& s = h.game.sounds;
  std::vector<SoundId> items(std::begin(s.miniBallSound), std::end(s.miniBallSound));
  items.insert(items.end(), std::begin(s.pinSound), std::end(s.pinSound));
  items.insert(items.end(), std::begin(s.knifeSound), std::end(s.knifeSound));

  const std::set<SoundId> distinct(items.begin(), items.end());
  // Equal sizes mean that no two records share a handle, so each can play and stop by itself
  // although the samples are common to all.
  EXPECT_EQ(distinct.size(), items.size());
  EXPECT_EQ(distinct.count(kNoSound), 0u);
  for (SoundId sound : items) {
    ASSERT_NE(h.audio.Find(sound), nullptr);
    // The first mini ball record holds the buffer made from the file; the others are duplicates
    // that point back to it.
    EXPECT_EQ(h.audio.Find(sound)->dataOwner, s.miniBallSound[0]);
    EXPECT_EQ(h.audio.Find(sound)->bytes, 4u);
  }
  // The wall sounds come from a file of their own, which is absent here, so they must not fall
  // back on the item sample.
  EXPECT_EQ(s.wallBreakSound[0], kNoSound);
  EXPECT_EQ(s.wallBreakSound[4], kNoSound);
  EXPECT_EQ(s.bgmTitle, kNoSound);
}

TEST(AudioSoundLoading, LoadsInOrderAndReleasesInShutdownOrder) {
  ScopedDataDir dir;
  for (const auto& [name, bytes] : SoundFiles())
    dir.WriteFile(name, PcmWave(std::string(bytes, 'x')));
  HeadlessGame h;
  LoadSounds(h.game.Audio(), h.game.sounds);

  std::vector<std::uint32_t> createdSizes;
  int duplicatesBeforeWall = 0;
  for (const auto& call : h.audio.calls) {
    if (call.op == Op::Create) createdSizes.push_back(call.value);
    // Seven buffers exist once item.WAV is created and until wall_break.WAV is, so this counts
    // just the copies made of the item sample.
    if (call.op == Op::Duplicate && createdSizes.size() == 7) ++duplicatesBeforeWall;
  }
  EXPECT_EQ(createdSizes, (std::vector<std::uint32_t>{1, 2, 3, 4, 5, 6, 7, 8}));
  // One created buffer and these 140 copies serve the item records.
  EXPECT_EQ(duplicatesBeforeWall, 98 + 35 + 7);
  const SoundSet& s = h.game.sounds;
  for (SoundId wall : s.wallBreakSound)
    EXPECT_EQ(h.audio.Find(wall)->dataOwner, s.wallBreakSound[0]);

  // Must be taken before the release, which sets every handle to kNoSound.
  const std::vector<SoundId> expectedOrder = AllSounds(s);
  // Drops the calls made while loading, leaving only those of the release.
  h.audio.ClearCalls();
  ReleaseSounds(h.game.Audio(), h.game.sounds);
  std::vector<SoundId> released;
  for (const auto& call : h.audio.calls) {
    if (call.op == Op::Release) released.push_back(call.sound);
  }
  // The created item buffer goes before its own duplicates, so a device must keep shared samples
  // until the last user is gone.
  EXPECT_EQ(released, expectedOrder);
  for (SoundId sound : AllSounds(h.game.sounds)) EXPECT_EQ(sound, kNoSound);
}

TEST(AudioSoundLoading, BufferHoldsOnlyTheSamplesReallyThere) {
  ScopedDataDir dir;
  // The data chunk claims nearly 4 GiB but 8 bytes follow, two stereo frames. The size must come
  // from what is there; the claim alone would ask for a huge buffer or run into the 64 MiB limit.
  dir.WriteFile("data/sound/liar.WAV", Riff("WAVE", PcmFormatChunk(2, 44100, 16) + "data" +
                                                        Le32(0xFFFFFFF0u) + "12345678"));
  HeadlessAudio audio;
  SoundId sound = kNoSound;
  LoadSound(audio, "data/sound/liar.WAV", sound);
  ASSERT_NE(audio.Find(sound), nullptr);
  EXPECT_EQ(audio.Find(sound)->bytes, 8u);
  EXPECT_EQ(audio.Find(sound)->format.channels, 2);
  EXPECT_EQ(audio.Find(sound)->format.bitsPerSample, 16);
  EXPECT_EQ(audio.Find(sound)->format.samplesPerSecond, 44100u);
}

TEST(AudioSoundLoading, UnplayableFilesLeaveTheBufferAbsent) {
  ScopedDataDir dir;
  // A well-formed file whose 4-bit samples the mixer has no use for, while the next one ends right
  // after its first four letters.
  dir.WriteFile(
      "data/sound/adpcm.WAV",
      Riff("WAVE", Chunk("fmt ", FormatFields(2, 1, 8000, 4) + Le16(0)) + Chunk("data", "abcd")));
  dir.WriteFile("data/sound/broken.WAV", "RIFF");
  HeadlessAudio audio;
  for (const char* name : {"data/sound/adpcm.WAV", "data/sound/broken.WAV"}) {
    SoundId sound = kNoSound;
    LoadSound(audio, name, sound);
    EXPECT_EQ(sound, kNoSound) << name;
  }
  // Both files are turned down before the device is asked for anything.
  EXPECT_TRUE(audio.calls.empty());
}
// A device that streams, as the OpenAL one does: records what it was asked
// to stream and keeps every buffer in the headless device it wraps.
class StreamingAudio final : public AudioDevice {
 public:
  // Keeps its own copy of the file name, so the caller's pointer need not outlive the call.
  struct Streamed {
    std::string file;
    std::uint64_t offset = 0;
    std::uint32_t bytes = 0;
  };
  // Notes the request and makes a buffer without samples in the inner device. The returned id is
  // therefore an inner id, and the other calls can be passed on unchanged.
  SoundId CreateStreamedBuffer(const PcmFormat& format, const char* fileName, std::uint64_t offset,
                               std::uint32_t bytes) override {
    streamed.push_back(Streamed{fileName, offset, bytes});
    return inner.CreateBuffer(format, nullptr, bytes);
  }
  SoundId CreateBuffer(const PcmFormat& format, const std::uint8_t* data, std::size_t bytes) override {
    return inner.CreateBuffer(format, data, bytes);
  }
  SoundId DuplicateBuffer(SoundId source) override { return inner.DuplicateBuffer(source); }
  void ReleaseBuffer(SoundId sound) override { inner.ReleaseBuffer(sound); }
  void Play(SoundId sound, bool looping) override { inner.Play(sound, looping); }
  void Stop(SoundId sound) override { inner.Stop(sound); }
  void SetCurrentPosition(SoundId sound, std::uint32_t at) override { inner.SetCurrentPosition(sound, at); }
  std::uint32_t GetStatus(SoundId sound) override { return inner.GetStatus(sound); }
  void SetGain(SoundId sound, float gain) override { inner.SetGain(sound, gain); }
  std::int32_t GetPrimaryVolume() override { return inner.GetPrimaryVolume(); }
  void SetPrimaryVolume(std::int32_t volume) override { inner.SetPrimaryVolume(volume); }
  std::int32_t GetPrimaryPan() override { return inner.GetPrimaryPan(); }
  void SetPrimaryPan(std::int32_t pan) override { inner.SetPrimaryPan(pan); }

  // Open to the tests, which look up buffers here by the ids LoadSound gave them.
  HeadlessAudio inner;
  std::vector<Streamed> streamed;
};

// Long pieces stored as the mixer plays them are read from their file as they
// play; short ones, and samples that must be converted first, are loaded whole.
TEST(AudioSoundLoading, LongPlainPcmIsStreamedFromWhereItsSamplesStart) {
  ScopedDataDir dir;
  // 307,200 bytes, about seven seconds at 44,100 bytes a second.
  const std::string longSamples(300 * 1024, '\x11');
  // Only its length is used: 12 bytes of RIFF header, 24 of format chunk and 12 of LIST chunk make
  // 48, so the samples start at 56. The LIST chunk catches a loader that assumes the usual 44.
  const std::string head = Riff("WAVE", PcmFormatChunk(1, 22050, 16) + Chunk("LIST", "info"));
  dir.WriteFile("data/sound/music.WAV",
                Riff("WAVE", PcmFormatChunk(1, 22050, 16) + Chunk("LIST", "info") + Chunk("data", longSamples)));
  dir.WriteFile("data/sound/short.WAV", Riff("WAVE", PcmFormatChunk(1, 22050, 16) + Chunk("data", "12345678")));
  // As long as the music, but stored as floats (tag 3), so length alone must not decide on
  // streaming.
  dir.WriteFile("data/sound/float.WAV",
                Riff("WAVE", Chunk("fmt ", FormatFields(3, 1, 22050, 32)) + Chunk("data", longSamples)));
  StreamingAudio audio;
  SoundId music = kNoSound;
  SoundId shortSound = kNoSound;
  SoundId floatSound = kNoSound;
  LoadSound(audio, "data/sound/music.WAV", music);
  LoadSound(audio, "data/sound/short.WAV", shortSound);
  LoadSound(audio, "data/sound/float.WAV", floatSound);
  // Just one request: the short file and the float file went through CreateBuffer.
  ASSERT_EQ(audio.streamed.size(), 1u);
  EXPECT_EQ(audio.streamed[0].file, "data/sound/music.WAV");
  // After the RIFF header, the format chunk, the LIST chunk and the data chunk's own header.
  EXPECT_EQ(audio.streamed[0].offset, head.size() + 8);
  EXPECT_EQ(audio.streamed[0].bytes, longSamples.size());
  ASSERT_NE(audio.inner.Find(music), nullptr);
  ASSERT_NE(audio.inner.Find(shortSound), nullptr);
  EXPECT_EQ(audio.inner.Find(shortSound)->bytes, 8u);
  ASSERT_NE(audio.inner.Find(floatSound), nullptr);
  // 76,800 floats of 4 bytes become as many samples of 2 bytes, 153,600 in all.
  EXPECT_EQ(audio.inner.Find(floatSound)->bytes, longSamples.size() / 2);  // made 16-bit first
}

// A device that cannot stream gets the long piece whole.
TEST(AudioSoundLoading, ADeviceThatCannotStreamGetsTheSamplesWhole) {
  ScopedDataDir dir;
  const std::string longSamples(300 * 1024, '\x22');
  dir.WriteFile("data/sound/music.WAV", Riff("WAVE", PcmFormatChunk(1, 22050, 16) + Chunk("data", longSamples)));
  HeadlessAudio audio;
  SoundId music = kNoSound;
  // The same call as for a streaming device: LoadSound itself has to fall back to reading the
  // samples, so callers need not know what the device can do.
  LoadSound(audio, "data/sound/music.WAV", music);
  ASSERT_NE(audio.Find(music), nullptr);
  EXPECT_EQ(audio.Find(music)->bytes, longSamples.size());
}
}  // namespace
