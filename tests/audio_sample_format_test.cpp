/*
 * Checks how samples of many kinds become the 16-bit PCM the mixer takes, first as raw bytes and
 * then inside whole WAVE files. The direct tests pass a PcmFormat and a byte vector to
 * ConvertToMixerFormat, which rewrites both in place, and then compare the format fields, the
 * sizes or the samples. The file tests write WAVE files into a ScopedDataDir, load them with
 * LoadSound into a HeadlessAudio, and look at the buffer it recorded or at the log line that
 * explains a refusal.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "audio/sample_format.h"
#include "audio/sound_loading.h"
#include "audio/wave_file.h"
#include "platform/headless/headless_audio.h"
#include "platform/log.h"
#include "tests/support/headless_game.h"
#include "tests/support/wave_bytes.h"

using namespace wave_bytes;

namespace {

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// Copies the value's memory as it stands, so the bytes come in a WAVE file's order only on a
// little-endian machine. NaN and infinity keep their bit patterns.
std::string Float32(float value) {
  std::string bytes(4, '\0');
  std::memcpy(bytes.data(), &value, 4);
  return bytes;
}

std::string Float64(double value) {
  std::string bytes(8, '\0');
  std::memcpy(bytes.data(), &value, 8);
  return bytes;
}

// Leaves averageBytesPerSecond unset, so a right value after a conversion is the conversion's own
// work. A frame of 24-bit stereo takes 2 * 24 / 8 = 6 bytes.
PcmFormat Format(std::uint16_t channels, std::uint16_t bits) {
  PcmFormat format;
  format.channels = channels;
  format.samplesPerSecond = 44100;
  format.bitsPerSample = bits;
  format.blockAlign = static_cast<std::uint16_t>(channels * bits / 8);
  return format;
}

// The extensible format block: the plain fields, 22 extra bytes, and the
// standard sub-format identifier of the given tag.
std::string ExtensibleFormat(std::uint16_t subFormat, std::uint16_t channels, std::uint16_t bits,
                             bool standardTail = true) {
  // The explicit length of 14 keeps the zero bytes, at which a plain C string would end. The other
  // tail leaves the tag valid and spoils only the rest of the identifier, so a reader that looked
  // at the tag alone would accept it.
  const std::string tail = standardTail ? std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14)
                                        : std::string(14, '\x55');
  // The 22 counts what follows it: 2 bytes of valid bits, 4 of channel mask, 2 of tag and 14 of
  // tail.
  return Chunk("fmt ", FormatFields(0xFFFE, channels, 44100, bits) + Le16(22) + Le16(bits) +
                           Le32(3) + Le16(subFormat) + tail);
}

}  // namespace

TEST(AudioSampleFormat, WideSamplesBecomeSixteenBits) {
  struct Case {
    const char* name;
    std::uint16_t sampleFormat;
    std::uint16_t bits;
    std::string samples;
    std::vector<std::int16_t> expected;
  };
  // Integers keep their top 16 bits without rounding: FF FF 80 is 0x80FFFF, which gives 0x80FF or
  // -32513. Floats are scaled by 32767 and rounded, so 0.5 gives 16383.5 and then 16384. Values
  // beyond full scale are clamped, infinity included, and NaN becomes silence.
  const Case cases[] = {
      {"24-bit", kWaveFormatPcm, 24, std::string("\x11\x34\x12\xFF\xFF\x80", 6), {0x1234, -32513}},
      {"32-bit", kWaveFormatPcm, 32, std::string("\x00\x11\xCD\xAB\xFF\xFF\xFF\x7F", 8),
       {static_cast<std::int16_t>(0xABCD), 0x7FFF}},
      {"float", kWaveFormatIeeeFloat, 32,
       Float32(1.0f) + Float32(-1.0f) + Float32(0.5f) + Float32(4.0f) + Float32(std::nanf("")) +
           Float32(-std::numeric_limits<float>::infinity()),
       {32767, -32767, 16384, 32767, 0, -32767}},
      {"double", kWaveFormatIeeeFloat, 64, Float64(-0.25) + Float64(0.0), {-8192, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PcmFormat format = Format(1, c.bits);
    std::vector<std::uint8_t> samples = Bytes(c.samples);
    ASSERT_TRUE(ConvertToMixerFormat(c.sampleFormat, format, samples));
    EXPECT_EQ(format.formatTag, kWaveFormatPcm);
    EXPECT_EQ(format.bitsPerSample, 16);
    EXPECT_EQ(format.blockAlign, 2);
    EXPECT_EQ(format.averageBytesPerSecond, 88200u);
    ASSERT_EQ(samples.size(), c.expected.size() * 2);
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
      // Puts the sample together low byte first; the cast brings back the sign.
      EXPECT_EQ(static_cast<std::int16_t>(samples[2 * i] | (samples[2 * i + 1] << 8)), c.expected[i]) << i;
    }
  }
}

TEST(AudioSampleFormat, BuffersHoldWholeFramesOnly) {
  PcmFormat stereo = Format(2, 16);
  // Three frames of 4 bytes and 3 bytes of a fourth: 15 bytes are cut to 12.
  std::vector<std::uint8_t> samples(4 * 3 + 3, 7);
  ASSERT_TRUE(ConvertToMixerFormat(kWaveFormatPcm, stereo, samples));
  EXPECT_EQ(samples.size(), 12u);
  PcmFormat wide = Format(2, 24);
  // Two frames of 6 bytes and 5 left over. The rest is dropped and each frame shrinks to 4 bytes,
  // so 17 bytes end as 8.
  std::vector<std::uint8_t> wideSamples(6 * 2 + 5, 7);
  ASSERT_TRUE(ConvertToMixerFormat(kWaveFormatPcm, wide, wideSamples));
  EXPECT_EQ(wideSamples.size(), 8u);
}

TEST(AudioSampleFormat, FormatsNoMixerPlaysAreRefused) {
  struct Case {
    const char* name;
    std::uint16_t sampleFormat;
    PcmFormat format;
  };
  PcmFormat noRate = Format(1, 16);
  noRate.samplesPerSecond = 0;
  const Case cases[] = {
      {"three channels", kWaveFormatPcm, Format(3, 16)},
      {"no channels", kWaveFormatPcm, Format(0, 16)},
      {"12-bit", kWaveFormatPcm, Format(1, 12)},
      {"16-bit float", kWaveFormatIeeeFloat, Format(1, 16)},
      {"ADPCM", 2, Format(1, 4)},
      {"no rate", kWaveFormatPcm, noRate},
  };
  for (const Case& c : cases) {
    PcmFormat format = c.format;
    std::vector<std::uint8_t> samples(64, 1);
    EXPECT_FALSE(ConvertToMixerFormat(c.sampleFormat, format, samples)) << c.name;
    // A refusal must come before the samples are resized.
    EXPECT_EQ(samples.size(), 64u) << c.name;
  }
}

// What many editors write for plain 16-bit stereo is read like its plain form.
TEST(AudioSampleFormat, ExtensibleFilesLoadLikeTheirPlainForm) {
  ScopedDataDir dir;
  dir.WriteFile("data/sound/pcm.WAV",
                Riff("WAVE", ExtensibleFormat(kWaveFormatPcm, 2, 16) + Chunk("data", std::string(16, 'a'))));
  dir.WriteFile("data/sound/float.WAV",
                Riff("WAVE", ExtensibleFormat(kWaveFormatIeeeFloat, 1, 32) + Chunk("data", Float32(0.5f) + Float32(1))));
  dir.WriteFile("data/sound/odd.WAV",
                Riff("WAVE", ExtensibleFormat(kWaveFormatPcm, 1, 16, false) + Chunk("data", "abcd")));
  HeadlessAudio audio;
  SoundId pcm = kNoSound;
  SoundId floating = kNoSound;
  SoundId odd = kNoSound;
  LoadSound(audio, "data/sound/pcm.WAV", pcm);
  LoadSound(audio, "data/sound/float.WAV", floating);
  // Opened only now, so that the log holds nothing from the two loads that succeed.
  ScopedLogCapture log;
  LoadSound(audio, "data/sound/odd.WAV", odd);
  ASSERT_NE(pcm, kNoSound);
  EXPECT_EQ(audio.Find(pcm)->format.formatTag, kWaveFormatPcm);
  EXPECT_EQ(audio.Find(pcm)->format.channels, 2);
  EXPECT_EQ(audio.Find(pcm)->bytes, 16u);
  ASSERT_NE(floating, kNoSound);
  EXPECT_EQ(audio.Find(floating)->format.bitsPerSample, 16);
  // Two 4-byte floats become two 2-byte samples.
  EXPECT_EQ(audio.Find(floating)->bytes, 4u);
  EXPECT_EQ(odd, kNoSound);  // an unknown sub-format
  EXPECT_TRUE(log.Contains("data/sound/odd.WAV: cannot load (samples of a kind the mixer cannot play)"))
      << log.Text();
}

TEST(AudioSampleFormat, HugeOrSpecialFilesAreRefusedWithALogLine) {
  ScopedDataDir dir;
  {
    // 65 MiB of samples, sparse on disk.
    const std::uint32_t samples = (65u << 20);
    // The header alone declares the size, and truncate then stretches the file to match. The
    // length has to be real, because a declared size is cut down to the bytes present. The 44
    // bytes are 12 of RIFF header, 24 of format chunk and 8 of data header.
    dir.WriteFile("data/sound/huge.WAV", Riff("WAVE", PcmFormatChunk(1, 22050, 8) + "data" + Le32(samples)));
    ASSERT_EQ(truncate("data/sound/huge.WAV", 44 + samples), 0);
  }
  std::filesystem::create_symlink("/dev/zero", "data/sound/zero.WAV");
  // Opening a FIFO for reading waits for a writer, so the kind of file must be known before a
  // blocking open, or this test would hang.
  ASSERT_EQ(mkfifo("data/sound/fifo.WAV", 0644), 0);
  struct Case {
    const char* path;
    const char* problem;
  };
  const Case cases[] = {
      {"data/sound/huge.WAV", "more than 64 MiB of samples"},
      {"data/sound/zero.WAV", "not a regular file"},
      {"data/sound/fifo.WAV", "not a regular file"},
      {"data/sound/absent.WAV", "no such file"},
  };
  HeadlessAudio audio;
  for (const Case& c : cases) {
    ScopedLogCapture log;
    SoundId sound = kNoSound;
    LoadSound(audio, c.path, sound);
    EXPECT_EQ(sound, kNoSound) << c.path;
    // Comparing the whole text also proves that each refusal logs exactly one line.
    EXPECT_EQ(log.Text(), std::string("quindle: ") + c.path + ": cannot load (" + c.problem + ")\n");
  }
  EXPECT_TRUE(audio.calls.empty());
}
