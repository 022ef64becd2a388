/*
 * Runs WaveFile against sound files built in memory from chunk helpers. In the table-driven test a
 * file is written into a scratch data folder, opened by its relative path, read and closed, and
 * the outcome is held against the case. Two further tests read a file piece by piece to its end
 * and open a path that does not exist. The ScopedDataDir comes first in a test because the files
 * are written through it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/wave_file.h"
#include "tests/support/headless_game.h"
#include "tests/support/wave_bytes.h"

using namespace wave_bytes;

namespace {
struct WaveCase {
  const char* name;
  std::string bytes;
  bool opens;
  std::uint16_t tag = 0;
  std::string extraBytes;  // after the 18-byte header
  std::string data;        // every data byte Open leaves for reading
};

// Test listings show the case's name, not its bytes.
void PrintTo(const WaveCase& wave, std::ostream* out) { *out << wave.name; }

std::vector<WaveCase> WaveCases() {
  const std::string pcm = PcmFormatChunk();
  // An odd number of bytes with no zero among them: a zero would end the conversion from the
  // literal early.
  const std::string samples = "\x01\x02\x03\x04\x05";
  // The LIST size 0xFFFFFFF0 is picked to wrap a 32-bit position: added to offset 16 it gives 0,
  // back at the file's start. The data chunk claiming 0x7FFFFFF0 bytes must still open, with the
  // three bytes really present. TruncatedHeader passes its length of 6 because its literal
  // contains a zero byte.
  return {
      {"NotRiff", Riff("WAVE", pcm + Chunk("data", samples), "RIFX"), false},
      {"OtherFormType", Riff("AVI ", pcm + Chunk("data", samples)), false},
      {"MissingFormat", Riff("WAVE", Chunk("data", samples)), false},
      {"FormatShorterThan16",
       Riff("WAVE",
            Chunk("fmt ", FormatFields(1, 1, 8000, 8).substr(0, 14)) + Chunk("data", samples)),
       false},
      {"FormatPastFileEnd", Riff("WAVE", "fmt " + Le32(4000) + FormatFields(1, 1, 8000, 8)), false},
      {"SkippedChunkClaimsTooMuch",
       Riff("WAVE", pcm + "LIST" + Le32(0xFFFFFFF0u) + "INFO" + Chunk("data", samples)), false},
      {"MissingData", Riff("WAVE", pcm + Chunk("LIST", "INFO")), false},
      {"TruncatedHeader", std::string("RIFF\x10\x00", 6), false},
      {"EmptyFile", "", false},
      {"Pcm", PcmWave(samples), true, 1, "", samples},
      {"NonPcmWithExtraBytes",
       Riff("WAVE",
            Chunk("fmt ", FormatFields(2, 1, 8000, 4) + Le16(4) + "abcd") + Chunk("data", samples)),
       true, 2, "abcd", samples},
      {"OddListBeforeDataSkipped",
       Riff("WAVE", Chunk("LIST", "INFOx") + pcm + Chunk("junk", "abc") + Chunk("data", samples)),
       true, 1, "", samples},
      {"DataShorterThanItsSize", Riff("WAVE", pcm + "data" + Le32(0x7FFFFFF0u) + "\x09\x08\x07"),
       true, 1, "", "\x09\x08\x07"},
  };
}

class WaveFileCases : public testing::TestWithParam<WaveCase> {};

TEST_P(WaveFileCases, OpensAndReadsOnlyWhatIsThere) {
  const WaveCase& c = GetParam();
  ScopedDataDir dir;
  dir.WriteFile("data/sound/case.WAV", c.bytes);
  WaveFile wave;
  const WaveResult result = wave.Open("data/sound/case.WAV");
  if (!c.opens) {
    EXPECT_EQ(result, E_FAIL);
    // Close must also cope with a file that Open has refused.
    wave.Close();
    return;
  }
  ASSERT_EQ(result, kWaveSuccess);
  EXPECT_EQ(wave.FormatFields().formatTag, c.tag);
  // Asserted, not expected: a shorter format would put the iterator formed below past the end.
  // With "abcd" as extra bytes the size is 18 + 4 = 22.
  ASSERT_EQ(wave.format.size(), kWaveFormatHeaderBytes + c.extraBytes.size());
  EXPECT_EQ(wave.ExtraByteCount(), c.extraBytes.size());
  EXPECT_EQ(std::string(wave.format.begin() + kWaveFormatHeaderBytes, wave.format.end()),
            c.extraBytes);
  ASSERT_EQ(wave.dataChunk.size, c.data.size());

  std::string read(64, '\0');
  // Starts at a wrong value so that a Read which leaves it alone is noticed: the comparison would
  // then take all 64 bytes.
  std::uint32_t bytesRead = 99;
  EXPECT_EQ(wave.Read(reinterpret_cast<std::uint8_t*>(read.data()), 64, &bytesRead), kWaveSuccess);
  EXPECT_EQ(read.substr(0, bytesRead), c.data);
  wave.Close();
  EXPECT_TRUE(wave.format.empty());
}

INSTANTIATE_TEST_SUITE_P(Audio, WaveFileCases, testing::ValuesIn(WaveCases()),
                         [](const testing::TestParamInfo<WaveCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(AudioWaveFile, ReadGivesTheRemainderThenNothingWithSuccess) {
  ScopedDataDir dir;
  dir.WriteFile("data/sound/ten.WAV", PcmWave("0123456789"));
  WaveFile wave;
  ASSERT_EQ(wave.Open("data/sound/ten.WAV"), kWaveSuccess);
  std::uint8_t buffer[6];
  std::uint32_t bytesRead = 0;
  // Ten bytes through a six-byte buffer: a full read, the remaining four, then zero, still
  // reported as success.
  const std::uint32_t expected[] = {6, 4, 0};
  for (std::uint32_t count : expected) {
    EXPECT_EQ(wave.Read(buffer, sizeof buffer, &bytesRead), kWaveSuccess);
    EXPECT_EQ(bytesRead, count);
  }
  EXPECT_EQ(wave.dataChunk.size, 0u);
  wave.Close();
}

TEST(AudioWaveFile, MissingFileFailsWithEFail) {
  ScopedDataDir dir;
  WaveFile wave;
  // E_FAIL spelt out as a number, which pins the value itself and not just the name.
  EXPECT_EQ(wave.Open("data/sound/none.WAV"), static_cast<WaveResult>(0x80004005u));
  EXPECT_TRUE(wave.format.empty());
  wave.Close();
}
}  // namespace
