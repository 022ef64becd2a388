/*
 * Plays whole stages with the bot in a game without a window, on a plain fenced field instead of
 * the shipped stage meshes. A ride boots the rig, puts the field in as the stage's collision mesh
 * and hands the route to PlayStage, whose report is then compared with the game's own state. The
 * tests cover a full ride with pick-ups and saved records, repeatability, choosing the third
 * stage, and a run that uses up its frame budget.
 */
#include <gtest/gtest.h>

#include <string>

#include "flow/finish_run.h"
#include "records/score_file.h"
#include "tests/support/player_fixture.h"
#include "tools/bot/play_stage.h"

namespace {
using bot::RunReport;
using bot::Waypoint;

constexpr float kWallHeight = 4.0f;

// A flat field fenced by low walls, wide enough for every route below.
MeshModel FencedField(float west, float east, float south, float north) {
  FixtureMesh mesh;
  mesh.Floor(0.0f, 600.0f);
  // One upright wall between two ground points. The calls below go round the field corner to
  // corner, so the four quads are wound alike and face the same way, all inwards or all outwards.
  auto fence = [&mesh](float x0, float z0, float x1, float z1) {
    mesh.Quad({x0, 0.0f, z0}, {x0, kWallHeight, z0}, {x1, kWallHeight, z1}, {x1, 0.0f, z1});
  };
  fence(west, south, east, south);
  fence(east, south, east, north);
  fence(east, north, west, north);
  fence(west, north, west, south);
  return mesh.Build();
}

// The first stage's placements along the route of FirstStageRoute: mini balls
// up the first leg past the start line, pins along the second, knives and a fast-ball stand down
// the last, and a stand far off the course.
std::string FirstStageItems() {
  std::string text;
  // Leaves the line open, because a stand's record needs its ball number appended before the line
  // ends.
  auto record = [&text](float x, float z) {
    text += std::to_string(x) + " 1.5 " + std::to_string(z);
  };
  // The last ball is at z 66 + 1.5 * 44 = 132, short of the corner at z 150, so the bot's turn
  // there does not cost it a ball. The comma keeps the line end inside the loop body.
  for (int k = 0; k < 45; ++k) record(0.0f, 66.0f + 1.5f * k), text += "\n";
  for (int k = 0; k < 10; ++k) record(-100.0f - 20.0f * k, 150.0f), text += "\n";
  for (int k = 0; k < 3; ++k) record(-425.0f, 100.0f - 30.0f * k), text += "\n";
  record(-425.0f, 20.0f), text += " 3\n";
  record(100.0f, 200.0f), text += " 1\n";
  return text;
}

std::vector<Waypoint> FirstStageRoute() {
  return {{0.0f, 150.0f}, {-425.0f, 150.0f}, {-425.0f, -20.0f}};
}

// The field goes in after BootGame and before PlayStage, so the ride uses it rather than whatever
// boot left in that slot. Stages are numbered from 1 for PlayStage but from 0 in the mesh array.
RunReport RideFirstStage(bot::BotRig& rig, const std::vector<Waypoint>& route,
                         const bot::PlayOptions& options = {}) {
  bot::BootGame(rig);
  rig.game.meshes.stageCollisionMesh[0] = FencedField(-520.0f, 120.0f, -150.0f, 230.0f);
  return bot::PlayStage(rig, 1, route, options);
}
}  // namespace

TEST(BotPlayStage, RidesTheFirstStageThroughEveryScreenAndBack) {
  ScopedDataDir dir;
  dir.WriteFile("data/txt/stage1_item.txt", FirstStageItems());
  bot::BotRig rig;
  const RunReport report = RideFirstStage(rig, FirstStageRoute());
  const Game& game = rig.game;

  ASSERT_TRUE(report.goal);
  EXPECT_TRUE(report.backAtSelect);
  EXPECT_EQ(game.flow.gameState, GameState::StageSelect);
  EXPECT_EQ(report.recoveries, 0);
  EXPECT_EQ(report.miniBalls, 45);
  EXPECT_EQ(report.pins, 10);
  EXPECT_EQ(report.knives, 3);
  EXPECT_EQ(report.wallsBroken, 0);
  EXPECT_EQ(game.player.ballKind, BallKind::Fast);  // the stand on the last leg
  // The time in hundredths, the unit of the score table: 12 seconds and 34 hundredths make 1234.
  // The bounds below are therefore 5 and 30 seconds.
  const std::int32_t t = report.seconds * 100 + report.hundredths;
  EXPECT_GT(t, 500);
  EXPECT_LT(t, 3000);
  // The pick-ups give 2250 + 2000 + 1500 = 5750 points; the time bonus for stage index 0 comes on
  // top.
  EXPECT_EQ(report.score, TimeBonus(0, t) + 45 * 50 + 10 * 200 + 3 * 500);

  // The records went to the current directory's score file.
  ScoreTable saved;
  LoadScoreFile(saved, kScoreFilePath);
  // The saved table must agree with the report, which ties the bot's figures to what the game
  // itself recorded.
  EXPECT_EQ(saved.fastestTime[0], t);
  EXPECT_EQ(saved.highScore[0], report.score);

  char expected[128];
  std::snprintf(expected, sizeof expected,
                "stage=1 goal=1 time=%02d.%02d score=%d mini=45/45 pins=10/10 knives=3/3 walls=0",
                report.seconds, report.hundredths, report.score);
  EXPECT_EQ(bot::FormatReport(report), expected);
}

TEST(BotPlayStage, TwoRunsAreTheSame) {
  ScopedDataDir dir;
  dir.WriteFile("data/txt/stage1_item.txt", FirstStageItems());
  bot::BotRig first;
  const RunReport a = RideFirstStage(first, FirstStageRoute());
  // A second rig, so no game state is left over from the first ride. The data folder is shared,
  // though, so this ride starts with the records the first one saved.
  bot::BotRig second;
  const RunReport b = RideFirstStage(second, FirstStageRoute());
  ASSERT_TRUE(a.goal);
  EXPECT_EQ(bot::FormatReport(a), bot::FormatReport(b));
  EXPECT_EQ(a.playFrames, b.playFrames);
  // Compared exactly, without a tolerance: the same inputs must give the same floats, so nothing
  // in a ride may depend on real time or on unseeded chance.
  EXPECT_EQ(first.game.player.position.x, second.game.player.position.x);
  EXPECT_EQ(first.game.player.position.z, second.game.player.position.z);
}

TEST(BotPlayStage, SlidesToTheThirdStage) {
  ScopedDataDir dir;
  bot::BotRig rig;
  bot::BootGame(rig);
  // Slot 2 is the third stage. Its south fence lies further out than the first stage's, at -250,
  // to leave room for the route's end at z -160.
  rig.game.meshes.stageCollisionMesh[2] = FencedField(-520.0f, 120.0f, -250.0f, 230.0f);
  const RunReport report =
      bot::PlayStage(rig, 3, {{0.0f, 100.0f}, {-390.0f, 100.0f}, {-390.0f, -160.0f}});
  EXPECT_TRUE(report.goal);
  EXPECT_TRUE(report.backAtSelect);
  EXPECT_EQ(rig.game.scenery.selectedStage, 2);
  // Searching backwards from position 0 can match only at the start, so this tests the prefix and
  // leaves the time and score free.
  EXPECT_EQ(bot::FormatReport(report).rfind("stage=3 goal=1 time=", 0), 0u);
}

TEST(BotPlayStage, AHopelessRunEndsAtTheBudgetWithoutAGoal) {
  ScopedDataDir dir;
  bot::BotRig rig;
  bot::PlayOptions options;
  options.playFrameBudget = 600;
  // Straight north into the fence, far from the goal box.
  const RunReport report = RideFirstStage(rig, {{0.0f, 300.0f}}, options);
  EXPECT_FALSE(report.goal);
  // The run must use the budget exactly and stop with the race still going; a crash into the fence
  // is not an ending of its own.
  EXPECT_EQ(report.playFrames, 600);
  EXPECT_EQ(rig.game.flow.gameState, GameState::Playing);
  EXPECT_EQ(rig.game.clock.racePhase, RacePhase::Running);
  EXPECT_EQ(bot::FormatReport(report).rfind("stage=1 goal=0 time=", 0), 0u);
  EXPECT_NE(bot::FormatReport(report).find(" score=0 "), std::string::npos);
}
