#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "app/startup.h"
#include "flow/run_replay.h"
#include "flow/run_world.h"
#include "flow/state_table.h"
#include "platform/log.h"
#include "platform/ray_mesh.h"
#include "player/ghost.h"
#include "player/player_physics.h"
#include "player/player_setup.h"
#include "records/replay_file.h"
#include "records/score_file.h"
#include "tests/support/headless_game.h"
#include "tools/bot/replay_commands.h"

// Replays made up or damaged on purpose never reach the ray tracer: the
// reader refuses them, `--replay` says so by its exit code, the stage is
// ridden without their ghost, and a ray no stage could cast is never cast.
namespace {
namespace fs = std::filesystem;

const fs::path kFixtures = fs::path(QUINDLE_SOURCE_DIR) / "tests/fixtures/replays";

std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

struct Crafted {
  std::string name;
  std::vector<std::uint8_t> bytes;
};

// The bot's stage 1 run written as version 1, then one run-start field at a
// time set to what no ride leaves and the file signed again.
std::vector<Crafted> CraftedReplays() {
  const std::vector<std::uint8_t> good = ReadBytes(kFixtures / "stage1.replay");
  auto replay = std::make_unique<Replay>();
  EXPECT_EQ(DecodeReplay(good.data(), good.size(), *replay), ReplayProblem::None);
  replay->formatVersion = kOldReplayFormatVersion;
  std::vector<std::uint8_t> version1;
  EXPECT_TRUE(EncodeReplay(*replay, version1));
  auto signedWith = [&](std::size_t at, const void* value, std::size_t size) {
    std::vector<std::uint8_t> bytes = version1;
    std::memcpy(&bytes[at], value, size);
    const std::uint32_t sum = ReplayChecksum(bytes.data(), bytes.size() - 4);
    for (int i = 0; i < 4; ++i) bytes[bytes.size() - 4 + i] = static_cast<std::uint8_t>(sum >> (8 * i));
    return bytes;
  };
  struct Field {
    const char* name;
    std::size_t offset;
  };
  // Byte offsets of the run start in a version 1 file.
  const Field floats[] = {{"heading", 25}, {"vertical speed", 97}, {"spin", 101}, {"ground", 105}};
  std::vector<Crafted> out;
  for (const Field& field : floats) {
    for (const float value : {std::numeric_limits<float>::quiet_NaN(),
                              std::numeric_limits<float>::infinity(), 3e38f}) {
      out.push_back({std::string(field.name) + " " + std::to_string(value),
                     signedWith(field.offset, &value, sizeof value)});
    }
  }
  for (const double value : {std::numeric_limits<double>::quiet_NaN(), 3e38}) {
    out.push_back({"sway " + std::to_string(value), signedWith(89, &value, sizeof value)});
  }
  const std::uint8_t two = 2;
  out.push_back({"airborne is 2", signedWith(110, &two, 1)});
  return out;
}

// A booted game on stage select with the real data, its records beside it.
class CraftedReplayGame : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::copy(fs::path(QUINDLE_SOURCE_DIR) / "data", dir_.Path() / "data",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    StartGame(game());
    EnterState(game(), GameState::TitleFadeOut);
    EnterState(game(), GameState::StageSelect);
  }
  Game& game() { return rig_->game; }

  ScopedDataDir dir_;
  std::unique_ptr<HeadlessGame> rig_ = std::make_unique<HeadlessGame>();
};
}  // namespace

TEST(ReplaySafety, ARayOutsideTheWorldIsNotCastAndSaidOnce) {
  RayMesh floor;
  floor.Build({{-10, 0, -10}, {-10, 0, 10}, {10, 0, 10}, {10, 0, -10}}, {0, 1, 2, 0, 2, 3});
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const Vec3 above{0, 5, 0};
  const Vec3 down{0, -1, 0};
  struct Case {
    Vec3 origin;
    Vec3 direction;
  };
  const Case cases[] = {{{nan, 5, 0}, down},    {{0, inf, 0}, down},  {{0, 5, -inf}, down},
                        {{3e38f, 5, 0}, down},  {{0, 2e6f, 0}, down}, {above, {0, nan, 0}},
                        {above, {0, -inf, 0}},  {above, {0, -3e38f, 0}}, {above, {nan, nan, nan}}};
  ScopedLogCapture log;
  for (const Case& c : cases) EXPECT_FALSE(floor.Intersect(c.origin, c.direction).hit);
  EXPECT_EQ(log.Text(), "quindle: a ray from outside the world was not cast; it hits nothing\n");
  const RayHit hit = floor.Intersect(above, down);
  EXPECT_TRUE(hit.hit);
  EXPECT_FLOAT_EQ(hit.t, 5.0f);
}

TEST_F(CraftedReplayGame, EachIsRefusedByTheReaderAndByReplayAndLeavesNoGhost) {
  const std::string path = ReplayPathBeside(kScoreFilePath, 0);
  for (const Crafted& c : CraftedReplays()) {
    WriteBytes(path, c.bytes);
    {
      ScopedLogCapture log;
      EXPECT_EQ(bot::VerifyReplay(fs::absolute(path).string(), RecordsLocation{}), 2) << c.name;
      EXPECT_EQ(log.Text(), "quindle: " + fs::absolute(path).string() +
                                ": not a run the game can produce\n")
          << c.name;
    }
    ScopedLogCapture log;
    // R on stage select watches nothing.
    WatchStageRecord(game());
    EXPECT_EQ(game().flow.gameState, GameState::StageSelect) << c.name;
    EXPECT_FALSE(game().replay.watching) << c.name;
    // Riding the stage: no ghost, and the ride goes on.
    EnterState(game(), GameState::StageIntro);
    EXPECT_FALSE(game().ghost.riding) << c.name;
    EXPECT_FALSE(game().replay.recordRunLoaded) << c.name;
    EnterState(game(), GameState::Playing);
    rig_->system.SetKey(Key::Z, true);
    for (int frame = 0; frame < 60; ++frame) rig_->StepFrame();
    rig_->system.SetKey(Key::Z, false);
    EXPECT_TRUE(InsideCastRange(game().player.position)) << c.name;
    EXPECT_GT(game().player.position.z, StageStartPoint(0).z) << c.name;
    EXPECT_EQ(log.Text(), "quindle: data/txt/stage1.replay: not a run the game can produce\n"
                          "quindle: data/txt/stage1.replay: not a run the game can produce\n")
        << c.name;
    EnterState(game(), GameState::StageSelect);
  }
}

// The bot's runs of all three stages, in version 2, verify from the stage and
// their inputs alone; the old version 1 file still plays and verifies.
TEST_F(CraftedReplayGame, TheBotsReplaysVerify) {
  for (const char* name : {"stage1.replay", "stage2.replay", "stage3.replay", "version1_stage1.replay"}) {
    EXPECT_EQ(bot::VerifyReplay((kFixtures / name).string(), RecordsLocation{}), 0) << name;
  }
  auto replay = std::make_unique<Replay>();
  ASSERT_EQ(ReadReplayFile((kFixtures / "stage2.replay").string(), 1, *replay), ReplayProblem::None);
  EXPECT_EQ(replay->formatVersion, kReplayFormatVersion);
}

// A version 1 record run made before runs started from the stage alone is
// still ridden as the ghost, from the start it holds.
TEST_F(CraftedReplayGame, AVersionOneRecordRunStillRidesAsTheGhost) {
  fs::copy_file(kFixtures / "version1_stage1.replay", ReplayPathBeside(kScoreFilePath, 0));
  game().scenery.selectedStage = 0;
  ScopedLogCapture log;
  EnterState(game(), GameState::StageIntro);
  EXPECT_TRUE(game().ghost.riding);
  EXPECT_EQ(game().replay.recordRun.formatVersion, kOldReplayFormatVersion);
  EXPECT_EQ(log.Text(), "");
}

// Should a start no ride leaves ever get past a reader, the physics still
// casts no ray with it: the ghost is taken back to the start as after a fall.
TEST_F(CraftedReplayGame, ABallWithNoPlaceInTheWorldEndsAsAFall) {
  game().scenery.selectedStage = 0;
  EnterState(game(), GameState::StageIntro);
  auto replay = std::make_unique<Replay>();
  replay->frameCount = 20;
  for (int i = 0; i < 20; ++i) replay->held[i] = 0x10;  // accelerate
  for (const float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 3e38f}) {
    replay->start.verticalSpeed = bad;
    StartGhost(game().ghost, *replay, game().items, game().walls);
    ScopedLogCapture log;
    StepGhost(game().ghost, *replay, RunWorld(game()));
    const Vec3 at = game().ghost.player.position;
    EXPECT_EQ(at.x, StageStartPoint(0).x) << bad;
    EXPECT_EQ(at.y, StageStartPoint(0).y) << bad;
    EXPECT_EQ(game().ghost.player.verticalSpeed, 0.0f) << bad;
    for (int i = 1; i < 20; ++i) StepGhost(game().ghost, *replay, RunWorld(game()));
    EXPECT_TRUE(InsideCastRange(game().ghost.player.position)) << bad;
  }
}
