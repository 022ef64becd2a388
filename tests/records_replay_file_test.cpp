#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/log.h"
#include "records/replay_file.h"
#include "tests/support/enum_printing.h"
#include "tests/support/headless_game.h"

namespace {
constexpr std::size_t kStageOffset = 8;
constexpr std::size_t kFrameCountOffset = 21;
constexpr std::size_t kRecordsOffset = 114;

// Stage 2, a start state of its own, and runs short and long (a varint of two bytes).
std::unique_ptr<Replay> SampleReplay() {
  auto replay = std::make_unique<Replay>();
  replay->stage = 1;
  replay->seed = 0xdeadbeefu;
  replay->hundredths = 2328;
  replay->score = 16244;
  replay->start.headingMatrix = MatrixRotationY(1.25f);
  replay->start.idleSway = -0.04;
  replay->start.spinAngle = 216.52f;
  replay->start.idleSwayBack = 1;
  replay->start.uTurnLatch = 1;
  const std::uint8_t pattern[] = {0x00, 0x10, 0x14, 0x14, 0x18, 0x30, 0x00};
  for (int i = 0; i < 400; ++i) replay->held[i] = pattern[(i / 37) % 7];
  for (int i = 400; i < 700; ++i) replay->held[i] = 0x10;
  replay->frameCount = 700;
  return replay;
}

std::vector<std::uint8_t> Encoded(const Replay& replay) {
  std::vector<std::uint8_t> bytes;
  EXPECT_TRUE(EncodeReplay(replay, bytes));
  return bytes;
}

void Reseal(std::vector<std::uint8_t>& bytes) {
  const std::uint32_t sum = ReplayChecksum(bytes.data(), bytes.size() - 4);
  for (int i = 0; i < 4; ++i) bytes[bytes.size() - 4 + i] = static_cast<std::uint8_t>(sum >> (8 * i));
}

void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
}  // namespace

TEST(RecordsReplayFile, AGoodFileReadsBackEveryField) {
  ScopedDataDir dir;
  const auto replay = SampleReplay();
  ASSERT_TRUE(WriteReplayFile(*replay, "data/txt/stage2.replay"));
  auto read = std::make_unique<Replay>();
  ASSERT_EQ(ReadReplayFile("data/txt/stage2.replay", 1, *read), ReplayProblem::None);
  EXPECT_EQ(read->stage, 1);
  EXPECT_EQ(read->seed, 0xdeadbeefu);
  EXPECT_EQ(read->hundredths, 2328);
  EXPECT_EQ(read->score, 16244);
  ASSERT_EQ(read->frameCount, 700);
  EXPECT_EQ(std::memcmp(read->held, replay->held, 700), 0);
  EXPECT_EQ(std::memcmp(&read->start.headingMatrix, &replay->start.headingMatrix, sizeof(Matrix)), 0);
  EXPECT_EQ(read->start.idleSway, -0.04);
  EXPECT_EQ(read->start.spinAngle, 216.52f);
  EXPECT_EQ(read->start.idleSwayBack, 1);
  EXPECT_EQ(read->start.uTurnLatch, 1);
  EXPECT_FALSE(std::filesystem::exists("data/txt/stage2.replay.tmp"));
}

TEST(RecordsReplayFile, RefusesDamagedAndForeignFilesWithOneLine) {
  const std::vector<std::uint8_t> good = Encoded(*SampleReplay());
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    int expectedStage;
    ReplayProblem problem;
  };
  std::vector<Case> cases;
  auto changed = [&](std::size_t at, std::uint8_t value, bool reseal) {
    std::vector<std::uint8_t> bytes = good;
    bytes[at] = value;
    if (reseal) Reseal(bytes);
    return bytes;
  };
  auto cut = [&](std::size_t size) { return std::vector<std::uint8_t>(good.begin(), good.begin() + size); };
  cases.push_back({"good, any stage", good, -1, ReplayProblem::None});
  cases.push_back({"wrong stage", good, 2, ReplayProblem::WrongStage});
  cases.push_back({"other format version", changed(4, 2, true), 1, ReplayProblem::OtherFormatVersion});
  cases.push_back({"other game version", changed(6, 103, true), 1, ReplayProblem::OtherGameVersion});
  cases.push_back({"not a replay", changed(0, 'X', true), 1, ReplayProblem::NotAReplay});
  cases.push_back({"empty", {}, 1, ReplayProblem::TooShort});
  cases.push_back({"cut in the magic", cut(3), 1, ReplayProblem::TooShort});
  cases.push_back({"cut in the header", cut(kFrameCountOffset + 2), 1, ReplayProblem::TooShort});
  cases.push_back({"cut in the records", cut(kRecordsOffset + 9), 1, ReplayProblem::BadChecksum});
  cases.push_back({"cut in the checksum", cut(good.size() - 1), 1, ReplayProblem::BadChecksum});
  cases.push_back({"a record changed", changed(kRecordsOffset + 4, 0x11, false), 1, ReplayProblem::BadChecksum});
  cases.push_back({"stage 4", changed(kStageOffset, 4, true), 1, ReplayProblem::BadStage});
  cases.push_back({"more frames than the records hold", changed(kFrameCountOffset, 0xff, true), 1,
                   ReplayProblem::BadRecords});
  std::vector<std::uint8_t> trailing = good;
  trailing.insert(trailing.end() - 4, 0x00);
  Reseal(trailing);
  cases.push_back({"bytes after the last record", trailing, 1, ReplayProblem::BadRecords});
  cases.push_back({"a zero-length run", changed(kRecordsOffset + 1, 0, true), 1, ReplayProblem::BadRecords});

  ScopedDataDir dir;
  for (const Case& c : cases) {
    WriteBytes("data/txt/stage2.replay", c.bytes);
    auto read = std::make_unique<Replay>();
    ScopedLogCapture log;
    EXPECT_EQ(ReadReplayFile("data/txt/stage2.replay", c.expectedStage, *read), c.problem) << c.name;
    if (c.problem == ReplayProblem::None) {
      EXPECT_EQ(read->frameCount, 700) << c.name;
      EXPECT_EQ(log.Text(), "") << c.name;
    } else {
      EXPECT_EQ(read->frameCount, 0) << c.name;
      EXPECT_EQ(log.Text(), std::string("quindle: data/txt/stage2.replay: ") +
                                ReplayProblemText(c.problem) + "\n")
          << c.name;
    }
  }
}

TEST(RecordsReplayFile, AMissingFileIsQuietlyNoReplay) {
  ScopedDataDir dir;
  auto read = std::make_unique<Replay>();
  ScopedLogCapture log;
  EXPECT_EQ(ReadReplayFile("data/txt/stage1.replay", 0, *read), ReplayProblem::Unreadable);
  EXPECT_EQ(log.Text(), "");
}

TEST(RecordsReplayFile, AFailedWriteKeepsTheOldReplay) {
  ScopedDataDir dir;
  const auto replay = SampleReplay();
  ASSERT_TRUE(WriteReplayFile(*replay, "data/txt/stage2.replay"));
  // A file with no write bit is the player's way to freeze it: it is left alone.
  std::filesystem::permissions("data/txt/stage2.replay", std::filesystem::perms::owner_read |
                                                             std::filesystem::perms::group_read |
                                                             std::filesystem::perms::others_read);
  auto longer = SampleReplay();
  longer->frameCount = 650;
  ScopedLogCapture log;
  EXPECT_FALSE(WriteReplayFile(*longer, "data/txt/stage2.replay"));
  EXPECT_TRUE(log.Contains("stage2.replay"));
  auto read = std::make_unique<Replay>();
  ASSERT_EQ(ReadReplayFile("data/txt/stage2.replay", 1, *read), ReplayProblem::None);
  EXPECT_EQ(read->frameCount, 700);
}

TEST(RecordsReplayFile, KeptBesideTheScoreFile) {
  EXPECT_EQ(ReplayPathBeside("data/txt/score.txt", 0), "data/txt/stage1.replay");
  EXPECT_EQ(ReplayPathBeside("/home/a/.local/share/quindle/score.txt", 2),
            "/home/a/.local/share/quindle/stage3.replay");
  EXPECT_EQ(ReplayPathBeside("score.txt", 1), "stage2.replay");
}
