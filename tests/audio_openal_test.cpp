#include <AL/al.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "audio/wave_file.h"
#include "platform/sdl/openal_audio.h"

namespace {
constexpr std::uint32_t kRate = 44100;

PcmFormat Mono16() {
  PcmFormat format;
  format.channels = 1;
  format.samplesPerSecond = kRate;
  format.bitsPerSample = 16;
  format.blockAlign = 2;
  format.averageBytesPerSecond = kRate * 2;
  return format;
}

// A square wave at full scale, mono 16-bit.
std::vector<std::uint8_t> Tone(int milliseconds) {
  std::vector<std::uint8_t> bytes;
  const int samples = static_cast<int>(kRate) * milliseconds / 1000;
  for (int i = 0; i < samples; ++i) {
    const std::int16_t value = (i / 50) % 2 == 0 ? 20000 : -20000;
    bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
  }
  return bytes;
}

constexpr int kStepMs = 10;

// Mixes milliseconds of sound on the loopback device, in steps of 10 ms as
// the device's own output would ask; the loudest sample heard, on either side.
int Mix(OpenAlLoopback& audio, int milliseconds) {
  std::int16_t stereo[2 * kRate * kStepMs / 1000];
  int peak = 0;
  for (int mixed = 0; mixed < milliseconds; mixed += kStepMs) {
    audio.Render(static_cast<int>(kRate) * kStepMs / 1000, stereo);
    for (const std::int16_t sample : stereo) peak = std::max(peak, std::abs(int{sample}));
  }
  return peak;
}

class OpenAlAudioTest : public testing::Test {
 protected:
  void SetUp() override {
    audio = OpenOpenAlLoopback();
    if (audio == nullptr) GTEST_SKIP() << "no OpenAL loopback device";
  }
  void TearDown() override {
    audio.reset();
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
  }
  SoundId MakeTone(int milliseconds) {
    const std::vector<std::uint8_t> bytes = Tone(milliseconds);
    return audio->CreateBuffer(Mono16(), bytes.data(), bytes.size());
  }
  // The same tone left in a file behind a few bytes of something else, and
  // read from there as it plays.
  SoundId StreamTone(int milliseconds) {
    if (folder_.empty()) {
      folder_ = std::filesystem::temp_directory_path() /
                ("quindle-stream-" + std::to_string(getpid()) + "-" +
                 testing::UnitTest::GetInstance()->current_test_info()->name());
      std::filesystem::create_directories(folder_);
    }
    const std::filesystem::path file = folder_ / ("tone" + std::to_string(++streams_) + ".raw");
    const std::vector<std::uint8_t> bytes = Tone(milliseconds);
    std::ofstream(file, std::ios::binary) << "not samples!"
                                          << std::string(bytes.begin(), bytes.end());
    return audio->CreateStreamedBuffer(Mono16(), file.c_str(), 12,
                                       static_cast<std::uint32_t>(bytes.size()));
  }
  // Either kind of buffer must behave the same.
  struct Kind {
    const char* name;
    SoundId (OpenAlAudioTest::*make)(int milliseconds);
  };
  static constexpr Kind kKinds[] = {{"samples held whole", &OpenAlAudioTest::MakeTone},
                                    {"samples streamed from a file", &OpenAlAudioTest::StreamTone}};
  std::unique_ptr<OpenAlLoopback> audio;

 private:
  std::filesystem::path folder_;
  int streams_ = 0;
};

TEST_F(OpenAlAudioTest, TakesEightAndSixteenBitMonoAndStereoAtAnyRate) {
  struct Case {
    std::uint16_t tag, channels, bits;
    std::uint32_t rate;
    bool made;
  };
  const std::uint8_t bytes[64] = {};
  for (const Case c :
       {Case{1, 1, 8, 11025, true}, Case{1, 1, 16, 22050, true}, Case{1, 2, 8, 8000, true},
        Case{1, 2, 16, 48000, true}, Case{1, 2, 16, 44100, true}, Case{1, 1, 24, 44100, false},
        Case{1, 6, 16, 44100, false}, Case{2, 1, 16, 44100, false}, Case{1, 1, 16, 0, false}}) {
    PcmFormat format;
    format.formatTag = c.tag;
    format.channels = c.channels;
    format.bitsPerSample = c.bits;
    format.samplesPerSecond = c.rate;
    const SoundId sound = audio->CreateBuffer(format, bytes, 63);  // not whole frames
    EXPECT_EQ(sound != kNoSound, c.made) << c.channels << "ch " << c.bits << "bit " << c.rate;
    audio->ReleaseBuffer(sound);
  }
}

TEST_F(OpenAlAudioTest, StopKeepsThePositionAndRewindGoesBackToTheStart) {
  for (const Kind& kind : kKinds) {
  SCOPED_TRACE(kind.name);
  const SoundId sound = (this->*kind.make)(2000);
  ASSERT_NE(sound, kNoSound);
  EXPECT_EQ(audio->GetStatus(sound), 0u);
  audio->Play(sound, false);
  EXPECT_EQ(audio->GetStatus(sound), kSoundStatusPlaying);
  Mix(*audio, 100);
  // 100 ms of 44.1 kHz mono 16-bit, give or take one step of the mixer.
  EXPECT_NEAR(audio->GetCurrentPosition(sound), 8820.0, 882.0);
  const std::uint32_t beforeSecondPlay = audio->GetCurrentPosition(sound);
  audio->Play(sound, false);  // no restart
  EXPECT_GE(audio->GetCurrentPosition(sound), beforeSecondPlay);
  EXPECT_GT(beforeSecondPlay, 0u);

  audio->Stop(sound);
  EXPECT_EQ(audio->GetStatus(sound), 0u);
  const std::uint32_t stoppedAt = audio->GetCurrentPosition(sound);
  Mix(*audio, 60);
  EXPECT_EQ(audio->GetCurrentPosition(sound), stoppedAt);
  audio->Play(sound, false);
  Mix(*audio, 50);
  EXPECT_GT(audio->GetCurrentPosition(sound), stoppedAt);

  audio->SetCurrentPosition(sound, 0);  // while playing: back to the start, playing on
  EXPECT_EQ(audio->GetStatus(sound), kSoundStatusPlaying);
  audio->Stop(sound);
  EXPECT_EQ(audio->GetStatus(sound), 0u);
  EXPECT_LT(audio->GetCurrentPosition(sound), stoppedAt);
  audio->SetCurrentPosition(sound, 0);  // stopped, then rewound: exactly at the start
  EXPECT_EQ(audio->GetCurrentPosition(sound), 0u);
  EXPECT_EQ(audio->GetStatus(sound), 0u);
  audio->Play(sound, false);
  EXPECT_EQ(audio->GetStatus(sound), kSoundStatusPlaying);
  EXPECT_LT(audio->GetCurrentPosition(sound), stoppedAt);
  audio->ReleaseBuffer(sound);
  }
}

TEST_F(OpenAlAudioTest, OncePlayedEndsAndLoopingGoesOn) {
  for (const Kind& kind : kKinds) {
  SCOPED_TRACE(kind.name);
  const SoundId once = (this->*kind.make)(30);
  const SoundId looping = (this->*kind.make)(30);
  ASSERT_NE(once, kNoSound);
  ASSERT_NE(looping, kNoSound);
  audio->Play(once, false);
  audio->Play(looping, true);
  Mix(*audio, 20);
  EXPECT_EQ(audio->GetStatus(once), kSoundStatusPlaying);
  Mix(*audio, 20);  // past the 30 ms tone's end
  EXPECT_EQ(audio->GetStatus(once), 0u);
  Mix(*audio, 100);  // the looping copy plays on
  EXPECT_EQ(audio->GetStatus(looping), kSoundStatusPlaying);
  audio->Play(once, false);  // a finished sound plays again
  EXPECT_EQ(audio->GetStatus(once), kSoundStatusPlaying);
  audio->ReleaseBuffer(once);
  audio->ReleaseBuffer(looping);
  }
}

// A stream holds far less than the piece: it plays on past what was queued
// first, and a looping one comes round to its start again.
TEST_F(OpenAlAudioTest, AStreamPlaysOnPastItsFirstQueueAndLoopsRound) {
  const SoundId sound = StreamTone(2000);  // 176 kB, four times the queue
  ASSERT_NE(sound, kNoSound);
  audio->Play(sound, true);
  std::uint32_t furthest = 0;
  bool cameRound = false;
  for (int mixed = 0; mixed < 4000 && !cameRound; mixed += kStepMs) {
    const std::uint32_t at = audio->GetCurrentPosition(sound);
    cameRound = furthest > 150000 && at < furthest;
    furthest = std::max(furthest, at);
    Mix(*audio, kStepMs);
  }
  EXPECT_GT(furthest, 150000u);
  EXPECT_TRUE(cameRound);
  EXPECT_EQ(audio->GetStatus(sound), kSoundStatusPlaying);
}

TEST_F(OpenAlAudioTest, AStreamCannotBeCopiedAndNeedsItsFile) {
  const SoundId sound = StreamTone(100);
  ASSERT_NE(sound, kNoSound);
  EXPECT_EQ(audio->DuplicateBuffer(sound), kNoSound);
  EXPECT_EQ(audio->CreateStreamedBuffer(Mono16(), "/nonexistent/music.WAV", 44, 1000), kNoSound);
  PcmFormat sixChannels = Mono16();
  sixChannels.channels = 6;
  EXPECT_EQ(audio->CreateStreamedBuffer(sixChannels, "/dev/null", 0, 1000), kNoSound);
}

TEST_F(OpenAlAudioTest, DuplicatesShareTheSamplesButNotTheState) {
  const SoundId original = MakeTone(2000);
  const SoundId copy = audio->DuplicateBuffer(original);
  ASSERT_NE(copy, kNoSound);
  EXPECT_NE(copy, original);
  EXPECT_EQ(audio->DuplicateBuffer(kNoSound), kNoSound);

  audio->Play(original, false);
  Mix(*audio, 100);
  EXPECT_GT(audio->GetCurrentPosition(original), 0u);
  EXPECT_EQ(audio->GetStatus(copy), 0u);
  EXPECT_EQ(audio->GetCurrentPosition(copy), 0u);

  // The samples outlive the buffer they were loaded into.
  audio->ReleaseBuffer(original);
  EXPECT_EQ(audio->GetStatus(original), 0u);
  audio->Play(copy, false);
  Mix(*audio, 20);
  EXPECT_GT(audio->GetCurrentPosition(copy), 0u);
  EXPECT_EQ(audio->GetStatus(copy), kSoundStatusPlaying);
  audio->ReleaseBuffer(copy);
  audio->Play(copy, false);  // released ids do nothing
  EXPECT_EQ(audio->GetStatus(copy), 0u);
}

TEST_F(OpenAlAudioTest, PrimaryVolumeIsHundredthsOfADecibel) {
  EXPECT_EQ(audio->GetPrimaryVolume(), 0);
  audio->SetPrimaryVolume(-2000);
  EXPECT_EQ(audio->GetPrimaryVolume(), -2000);
  ALfloat gain = 0.0f;
  alGetListenerf(AL_GAIN, &gain);
  EXPECT_NEAR(gain, 0.1f, 1e-4f);
  audio->SetPrimaryVolume(0);
  alGetListenerf(AL_GAIN, &gain);
  EXPECT_NEAR(gain, 1.0f, 1e-4f);
  audio->SetPrimaryPan(-2500);
  EXPECT_EQ(audio->GetPrimaryPan(), -2500);
}

// Plays what make gives on the loopback device to its end and gives the
// loudest sample mixed, or -1 without a loopback device.
int LoudestHeard(const std::function<SoundId(OpenAlAudio&, const std::filesystem::path&)>& make) {
  std::unique_ptr<OpenAlLoopback> audio = OpenOpenAlLoopback();
  if (audio == nullptr) return -1;
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("quindle-heard-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const SoundId sound = make(*audio, folder);
  EXPECT_NE(sound, kNoSound);
  audio->Play(sound, false);
  int peak = 0;
  for (int mixed = 0; mixed < 2000 && audio->GetStatus(sound) != 0u; mixed += kStepMs) {
    peak = std::max(peak, Mix(*audio, kStepMs));
  }
  EXPECT_EQ(audio->GetStatus(sound), 0u);
  audio.reset();
  std::filesystem::remove_all(folder);
  return peak;
}

TEST(OpenAlAudioHeard, PlayedSamplesReachTheOutput) {
  const int peak = LoudestHeard([](OpenAlAudio& audio, const std::filesystem::path&) {
    const std::vector<std::uint8_t> bytes = Tone(200);
    return audio.CreateBuffer(Mono16(), bytes.data(), bytes.size());
  });
  if (peak < 0) GTEST_SKIP() << "no OpenAL loopback device";
  EXPECT_GT(peak, 5000);
}

// What is heard is the samples from the offset on, not the loud bytes before it.
TEST(OpenAlAudioHeard, StreamedSamplesReachTheOutputFromTheirOffset) {
  const int peak = LoudestHeard([](OpenAlAudio& audio, const std::filesystem::path& folder) {
    const std::vector<std::uint8_t> loud = Tone(50);
    std::vector<std::uint8_t> quiet = Tone(300);
    for (std::size_t i = 0; i + 1 < quiet.size(); i += 2) {
      const auto sample = static_cast<std::int16_t>(quiet[i] | (quiet[i + 1] << 8));
      const auto softer = static_cast<std::int16_t>(sample / 8);  // 2,500 of 20,000
      quiet[i] = static_cast<std::uint8_t>(softer & 0xFF);
      quiet[i + 1] = static_cast<std::uint8_t>((softer >> 8) & 0xFF);
    }
    const std::filesystem::path file = folder / "music.raw";
    std::ofstream(file, std::ios::binary) << std::string(loud.begin(), loud.end())
                                          << std::string(quiet.begin(), quiet.end());
    return audio.CreateStreamedBuffer(Mono16(), file.c_str(), loud.size(),
                                      static_cast<std::uint32_t>(quiet.size()));
  });
  if (peak < 0) GTEST_SKIP() << "no OpenAL loopback device";
  // Centred mono reaches each channel at about 0.6 of its level: the quiet
  // tone near 1,500, the loud bytes before it near 12,000.
  EXPECT_GT(peak, 1000);
  EXPECT_LT(peak, 4000);
}
}  // namespace
