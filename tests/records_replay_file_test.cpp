/*
 * Checks that a replay survives being written and read, and that a damaged, foreign or impossible
 * file is refused with the right problem and a single log line. The helpers build a known replay,
 * encode it to bytes, patch bytes at fixed offsets and sign the result again, so that a chosen
 * check, and not the checksum, meets the change. The bytes then go through DecodeReplay directly,
 * or through a file in a scratch data directory when the log or the file handling matters. Both
 * format versions are covered: version 1 carries a run start, version 2 does not.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <limits>
#include <utility>
#include <memory>
#include <string>
#include <vector>

#include "platform/log.h"
#include "player/run_start.h"
#include "records/replay_file.h"
#include "tests/support/enum_printing.h"
#include "tests/support/headless_game.h"

namespace {
constexpr std::size_t kStageOffset = 8;
constexpr std::size_t kFrameCountOffset = 21;
constexpr std::size_t kRecordsOffset = 25;
// A version 1 file holds the run start between the frame count and the records.
constexpr std::size_t kRunStartOffset = 25;
// The start takes 114 - 25 = 89 bytes: 64 for the heading matrix, 8 for the sway, three floats of
// 4 and five flags of 1.
constexpr std::size_t kVersion1RecordsOffset = 114;
// Header, four bytes for each frame and the four-byte checksum. This is a generous bound, since a
// run of one frame takes two bytes: the buttons and a length.
constexpr std::size_t kLargestVersion2File = kRecordsOffset + 4 * kReplayFrameCapacity + 4;

// Stage 2, runs short and long (a varint of two bytes); in version 1 a start
// state of its own.
std::unique_ptr<Replay> SampleReplay(std::uint16_t version = kReplayFormatVersion) {
  auto replay = std::make_unique<Replay>();
  replay->formatVersion = version;
  replay->stage = 1;
  replay->seed = 0xdeadbeefu;
  replay->hundredths = 2328;
  replay->score = 16244;
  // Only version 1 gets start values that differ from the defaults. Version 2 cannot store them,
  // so setting them would make the read-back comparison fail.
  if (version == kOldReplayFormatVersion) {
    replay->start.headingMatrix = MatrixRotationY(1.25f);
    replay->start.idleSway = -0.04;
    replay->start.spinAngle = 216.52f;
    replay->start.idleSwayBack = true;
    replay->start.uTurnLatch = true;
  }
  // Each entry lasts 37 frames and equal neighbours join, so most runs are 37 or 74 long. The 300
  // frames that follow need a second length byte. That makes nine records in 19 bytes, and a
  // version 2 file of 25 + 19 + 4 = 48 bytes.
  const std::uint8_t pattern[] = {0x00, 0x10, 0x14, 0x14, 0x18, 0x30, 0x00};
  for (int i = 0; i < 400; ++i) replay->held[i] = pattern[(i / 37) % 7];
  for (int i = 400; i < 700; ++i) replay->held[i] = 0x10;
  replay->frameCount = 700;
  return replay;
}

std::vector<std::uint8_t> Encoded(const Replay& replay) {
  std::vector<std::uint8_t> bytes;
  // An ASSERT cannot be used here because it returns without a value, which only a void function
  // allows.
  EXPECT_TRUE(EncodeReplay(replay, bytes));
  return bytes;
}

// The checksum covers everything before the last four bytes and is stored low byte first. The
// vector must hold at least those four bytes.
void Reseal(std::vector<std::uint8_t>& bytes) {
  const std::uint32_t sum = ReplayChecksum(bytes.data(), bytes.size() - 4);
  for (int i = 0; i < 4; ++i) bytes[bytes.size() - 4 + i] = static_cast<std::uint8_t>(sum >> (8 * i));
}

// The stream closes when the function returns, so the bytes are on file before the caller reads
// them.
void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
}  // namespace

TEST(RecordsReplayFile, AGoodFileReadsBackEveryField) {
  for (const std::uint16_t version : {kOldReplayFormatVersion, kReplayFormatVersion}) {
    ScopedDataDir dir;
    const auto replay = SampleReplay(version);
    ASSERT_TRUE(WriteReplayFile(*replay, "data/txt/stage2.replay"));
    auto read = std::make_unique<Replay>();
    ASSERT_EQ(ReadReplayFile("data/txt/stage2.replay", 1, *read), ReplayProblem::None);
    EXPECT_EQ(read->formatVersion, version);
    EXPECT_EQ(read->stage, 1);
    EXPECT_EQ(read->seed, 0xdeadbeefu);
    EXPECT_EQ(read->hundredths, 2328);
    EXPECT_EQ(read->score, 16244);
    // This has to hold before the buttons are compared, hence the ASSERT. Only the first 700
    // entries belong to the run.
    ASSERT_EQ(read->frameCount, 700);
    EXPECT_EQ(std::memcmp(read->held, replay->held, 700), 0);
    EXPECT_EQ(std::memcmp(&read->start.headingMatrix, &replay->start.headingMatrix, sizeof(Matrix)), 0);
    EXPECT_EQ(read->start.idleSway, replay->start.idleSway);
    EXPECT_EQ(read->start.spinAngle, replay->start.spinAngle);
    EXPECT_EQ(read->start.idleSwayBack, replay->start.idleSwayBack);
    EXPECT_EQ(read->start.uTurnLatch, replay->start.uTurnLatch);
    // No half-written neighbour may be left behind by a successful save.
    EXPECT_FALSE(std::filesystem::exists("data/txt/stage2.replay.tmp"));
  }
}

// Version 2 keeps no start at all: whatever the run was handed, the file
// reads back as starting from the stage's start.
TEST(RecordsReplayFile, VersionTwoStartsFromTheStageAlone) {
  auto replay = SampleReplay(kReplayFormatVersion);
  // Values that are plainly not a stage's start, so the test would notice if any of them reached
  // the file.
  replay->start.airborne = true;
  replay->start.verticalSpeed = 0.5f;
  const std::vector<std::uint8_t> bytes = Encoded(*replay);
  EXPECT_EQ(bytes[4], 2);
  // The same run in both versions differs by exactly the 89 bytes of the start.
  EXPECT_EQ(bytes.size(), Encoded(*SampleReplay(kOldReplayFormatVersion)).size() - (kVersion1RecordsOffset - kRecordsOffset));
  auto read = std::make_unique<Replay>();
  ASSERT_EQ(DecodeReplay(bytes.data(), bytes.size(), *read), ReplayProblem::None);
  EXPECT_TRUE(IsStageRunStart(read->start));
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
  // Signing again makes the file valid apart from the changed byte, so the check under test is the
  // one that answers. Without it the change has to be caught by the checksum.
  auto changed = [&](std::size_t at, std::uint8_t value, bool reseal) {
    std::vector<std::uint8_t> bytes = good;
    bytes[at] = value;
    if (reseal) Reseal(bytes);
    return bytes;
  };
  auto cut = [&](std::size_t size) { return std::vector<std::uint8_t>(good.begin(), good.begin() + size); };
  // An expected stage of -1 accepts a file for any stage.
  cases.push_back({"good, any stage", good, -1, ReplayProblem::None});
  cases.push_back({"wrong stage", good, 2, ReplayProblem::WrongStage});
  cases.push_back({"other format version", changed(4, 3, true), 1, ReplayProblem::OtherFormatVersion});
  // The sample is only 48 bytes long, less than the 114 a version 1 header needs, so the missing
  // start is noticed by length.
  cases.push_back({"version 1 read as 2 has no start", changed(4, 1, true), 1, ReplayProblem::TooShort});
  cases.push_back({"other game version", changed(6, 103, true), 1, ReplayProblem::OtherGameVersion});
  cases.push_back({"not a replay", changed(0, 'X', true), 1, ReplayProblem::NotAReplay});
  cases.push_back({"empty", {}, 1, ReplayProblem::TooShort});
  cases.push_back({"cut in the magic", cut(3), 1, ReplayProblem::TooShort});
  cases.push_back({"cut in the header", cut(kFrameCountOffset + 2), 1, ReplayProblem::TooShort});
  // Still 34 bytes long, more than the 29 of a header and checksum, so length alone cannot refuse
  // it. The last four bytes are now record data and do not match as a checksum.
  cases.push_back({"cut in the records", cut(kRecordsOffset + 9), 1, ReplayProblem::BadChecksum});
  cases.push_back({"cut in the checksum", cut(good.size() - 1), 1, ReplayProblem::BadChecksum});
  cases.push_back({"a record changed", changed(kRecordsOffset + 4, 0x11, false), 1, ReplayProblem::BadChecksum});
  cases.push_back({"stage 4", changed(kStageOffset, 4, true), 1, ReplayProblem::BadStage});
  // 700 is 0x02bc, so a low byte of 0xff claims 767 frames where the records hold 700. Further
  // down, 0xbb claims 699.
  cases.push_back({"more frames than the records hold", changed(kFrameCountOffset, 0xff, true), 1,
                   ReplayProblem::BadRecords});
  std::vector<std::uint8_t> trailing = good;
  trailing.insert(trailing.end() - 4, 0x00);
  Reseal(trailing);
  cases.push_back({"bytes after the last record", trailing, 1, ReplayProblem::BadRecords});
  // The second byte of a record is its length. A run of zero frames is refused even though the
  // file is signed correctly.
  cases.push_back({"a zero-length run", changed(kRecordsOffset + 1, 0, true), 1, ReplayProblem::BadRecords});
  cases.push_back({"fewer frames than the records hold", changed(kFrameCountOffset, 0xbb, true), 1, ReplayProblem::BadRecords});
  cases.push_back({"a frame count past what a replay keeps",
                   changed(kFrameCountOffset + 2, 0x01, true), 1, ReplayProblem::BadRecords});
  // 25 + 4 = 29 bytes is the shortest length that gets as far as the checksum; one byte less is
  // too short.
  cases.push_back({"cut just after the header", cut(kRecordsOffset + 4), 1, ReplayProblem::BadChecksum});
  cases.push_back({"cut one byte short of a checksum after the header", cut(kRecordsOffset + 3), 1,
                   ReplayProblem::TooShort});
  std::vector<std::uint8_t> oversize = good;
  // The padding also spoils the checksum, so the expected answer shows that the size is judged
  // first.
  oversize.resize(kLargestVersion2File + 1, 0x00);
  cases.push_back({"one byte past the largest file", oversize, 1, ReplayProblem::TooLarge});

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
      // The whole log is compared, so a second line would fail the test as much as a wrong one.
      EXPECT_EQ(log.Text(), std::string("quindle: data/txt/stage2.replay: ") +
                                ReplayProblemText(c.problem) + "\n")
          << c.name;
    }
  }
}

// The longest run a replay keeps, every frame different from the one before:
// the most records a real run can write, and it reads back.
TEST(RecordsReplayFile, AFullRunOfChangingButtonsReadsBack) {
  auto replay = std::make_unique<Replay>();
  replay->frameCount = kReplayFrameCapacity;
  // Alternating buttons allow no two frames to share a record, so each frame costs a full one.
  for (int i = 0; i < kReplayFrameCapacity; ++i) replay->held[i] = static_cast<std::uint8_t>(i % 2);
  const std::vector<std::uint8_t> bytes = Encoded(*replay);
  EXPECT_LE(bytes.size(), kLargestVersion2File);
  auto read = std::make_unique<Replay>();
  ASSERT_EQ(DecodeReplay(bytes.data(), bytes.size(), *read), ReplayProblem::None);
  EXPECT_EQ(std::memcmp(read->held, replay->held, kReplayFrameCapacity), 0);
  std::vector<std::uint8_t> longer = Encoded(*replay);
  // Adds one record of a single frame ahead of the checksum and raises the count to match. Count
  // and records agree, so only the limit on frames is left to refuse the file.
  longer.insert(longer.end() - 4, {0x00, 0x01});
  longer[kFrameCountOffset] = static_cast<std::uint8_t>(kReplayFrameCapacity + 1);
  longer[kFrameCountOffset + 1] = static_cast<std::uint8_t>((kReplayFrameCapacity + 1) >> 8);
  Reseal(longer);
  EXPECT_EQ(DecodeReplay(longer.data(), longer.size(), *read), ReplayProblem::BadRecords);
}

// A version 1 start is taken as given, but only one the ride could have left:
// each field set to what no ride produces, the file re-signed, is refused.
TEST(RecordsReplayFile, RefusesAVersionOneStartNoRideCanLeave) {
  const std::vector<std::uint8_t> good = Encoded(*SampleReplay(kOldReplayFormatVersion));
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Field {
    const char* name;
    std::size_t offset;
  };
  // The heading matrix's turning corner, one of its fixed entries, and each float after it.
  const Field floats[] = {{"heading cosine", kRunStartOffset},
                          {"heading sine", kRunStartOffset + 4 * 2},
                          {"heading's fixed 1", kRunStartOffset + 4 * 5},
                          {"heading's fixed 0", kRunStartOffset + 4 * 12},
                          {"vertical speed", kRunStartOffset + 72},
                          {"spin angle", kRunStartOffset + 76},
                          {"ground distance", kRunStartOffset + 80}};
  std::vector<std::pair<std::string, std::vector<std::uint8_t>>> cases;
  auto withFloat = [&](std::size_t at, float value) {
    std::vector<std::uint8_t> bytes = good;
    std::memcpy(&bytes[at], &value, 4);
    Reseal(bytes);
    return bytes;
  };
  for (const Field& field : floats) {
    // 3e38 is an ordinary finite number, so a test for NaN and infinity alone would let it
    // through.
    for (const float value : {nan, inf, -inf, 3e38f}) {
      cases.push_back({std::string(field.name) + " " + std::to_string(value), withFloat(field.offset, value)});
    }
  }
  // The sway is a double and follows the 64 bytes of the matrix. 0.5 is a harmless-looking number,
  // yet more than the ride's sway reaches.
  for (const double value : {std::numeric_limits<double>::quiet_NaN(), 1.0 / 0.0, 3e38, 0.5}) {
    std::vector<std::uint8_t> bytes = good;
    std::memcpy(&bytes[kRunStartOffset + 64], &value, 8);
    Reseal(bytes);
    cases.push_back({"sway " + std::to_string(value), bytes});
  }
  // These four are finite and modest, each just outside what the ride can leave. A cosine of 2
  // would stretch the ball's heading instead of turning it.
  cases.push_back({"vertical speed past the winged jump", withFloat(kRunStartOffset + 72, 1.5f)});
  cases.push_back({"falling faster than gravity lets", withFloat(kRunStartOffset + 72, -1.01f)});
  cases.push_back({"negative ground distance", withFloat(kRunStartOffset + 80, -0.5f)});
  cases.push_back({"a heading that scales", withFloat(kRunStartOffset, 2.0f)});
  for (int flag = 0; flag < 5; ++flag) {
    std::vector<std::uint8_t> bytes = good;
    // A flag byte may be 0 or 1 only; each of the five is tried on its own.
    bytes[kRunStartOffset + 84 + flag] = 2;
    Reseal(bytes);
    cases.push_back({"flag " + std::to_string(flag) + " is 2", bytes});
  }

  ScopedDataDir dir;
  for (const auto& [name, bytes] : cases) {
    WriteBytes("data/txt/stage2.replay", bytes);
    auto read = std::make_unique<Replay>();
    ScopedLogCapture log;
    EXPECT_EQ(ReadReplayFile("data/txt/stage2.replay", 1, *read), ReplayProblem::NotAGameRun) << name;
    EXPECT_EQ(read->frameCount, 0) << name;
    EXPECT_EQ(log.Text(), "quindle: data/txt/stage2.replay: not a run the game can produce\n") << name;
  }
  // Edited to other values a ride can leave, a version 1 start still reads.
  std::vector<std::uint8_t> edited = withFloat(kRunStartOffset + 72, -0.6f);
  edited[kRunStartOffset + 84 + 1] = 1;
  Reseal(edited);
  auto read = std::make_unique<Replay>();
  ASSERT_EQ(DecodeReplay(edited.data(), edited.size(), *read), ReplayProblem::None);
  EXPECT_EQ(read->start.verticalSpeed, -0.6f);
  EXPECT_TRUE(read->start.airborne);
}

TEST(RecordsReplayFile, AMissingFileIsQuietlyNoReplay) {
  ScopedDataDir dir;
  auto read = std::make_unique<Replay>();
  ScopedLogCapture log;
  // A stage without a replay is an ordinary state, so the caller gets a problem code but the
  // player sees no message.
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
  // A different frame count tells the two replays apart, so reading 700 afterwards proves that the
  // first one is still there.
  longer->frameCount = 650;
  ScopedLogCapture log;
  // On POSIX systems a rename over a file needs write permission on the directory, not on the
  // file. A writer that works by renaming must therefore look at the file's own permission to
  // honour it.
  EXPECT_FALSE(WriteReplayFile(*longer, "data/txt/stage2.replay"));
  EXPECT_TRUE(log.Contains("stage2.replay: cannot be written"));
  EXPECT_TRUE(log.Contains("the old replay is kept"));
  auto read = std::make_unique<Replay>();
  ASSERT_EQ(ReadReplayFile("data/txt/stage2.replay", 1, *read), ReplayProblem::None);
  EXPECT_EQ(read->frameCount, 700);
}

TEST(RecordsReplayFile, AFailedFirstSaveSaysThereWasNoReplay) {
  ScopedDataDir dir;
  ScopedLogCapture log;
  // The test never creates this directory, so the save fails with nothing there before it. The
  // message must not promise an old replay that does not exist.
  EXPECT_FALSE(WriteReplayFile(*SampleReplay(), "data/gone/stage2.replay"));
  EXPECT_TRUE(log.Contains("data/gone/stage2.replay: cannot be written")) << log.Text();
  EXPECT_TRUE(log.Contains("there was no replay before, and none is kept")) << log.Text();
  EXPECT_FALSE(log.Contains("old replay")) << log.Text();
}

TEST(RecordsReplayFile, KeptBesideTheScoreFile) {
  // Stages count from 0 in the code and from 1 in file names. The score file's directory is kept
  // and only its name replaced; a bare name gives a bare name back.
  EXPECT_EQ(ReplayPathBeside("data/txt/score.txt", 0), "data/txt/stage1.replay");
  EXPECT_EQ(ReplayPathBeside("/home/a/.local/share/quindle/score.txt", 2),
            "/home/a/.local/share/quindle/stage3.replay");
  EXPECT_EQ(ReplayPathBeside("score.txt", 1), "stage2.replay");
}
