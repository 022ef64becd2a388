/*
 * Checks that watching a recorded run replays it faithfully and leaves the records alone. The
 * fixture copies the game data to a scratch directory, lets the bot finish the first stage, and
 * keeps the resulting time and the bytes of the score and replay files. The watch tests then press
 * keys frame by frame, follow the game state back to stage select, and compare files and memory
 * with what was kept. A separate test covers how a time difference is split into sign, seconds and
 * hundredths.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "flow/record_difference.h"
#include "records/replay_file.h"
#include "records/score_file.h"
#include "tests/support/headless_game.h"
#include "tools/bot/play_stage.h"
#include "tools/bot/route_source.h"

namespace {
namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, not an error, which is why SetUp insists
// that the replay has content.
std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// A game back on stage select after setting the first stage's record.
class WatchFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::copy(fs::path(QUINDLE_SOURCE_DIR) / "data", dir_.Path() / "data",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    // Has to happen before BootGame, so that no time from the copied data competes with the bot's
    // run.
    fs::remove(dir_.Path() / "data/txt/score.txt");
    std::vector<bot::Waypoint> route;
    ASSERT_TRUE(bot::RouteForStage(1, route));
    bot::BootGame(*rig_);
    const bot::RunReport report = bot::PlayStage(*rig_, 1, route);
    ASSERT_TRUE(report.backAtSelect);
    // One number in hundredths, as the score table holds it: 14 s and 73 hundredths become 1473.
    recordHundredths_ = report.seconds * 100 + report.hundredths;
    scores_ = Bytes(kScoreFilePath);
    replay_ = Bytes(ReplayPathBeside(kScoreFilePath, 0));
    ASSERT_FALSE(replay_.empty());
  }

  Game& game() { return rig_->game; }
  void Frame() { bot::StepFrame(*rig_); }
  // Takes two frames, one with the key down and one with it up, so that a following Tap is a fresh
  // press.
  void Tap(Key key) {
    rig_->system.SetKey(key, true);
    Frame();
    rig_->system.SetKey(key, false);
    Frame();
  }
  // Tests the state before each frame, so it runs none if the state is already reached, and gives
  // false once the budget is spent.
  bool FramesUntil(GameState state, int budget) {
    for (int i = 0; i < budget && game().flow.gameState != state; ++i) Frame();
    return game().flow.gameState == state;
  }
  void ExpectRecordsUntouched() {
    EXPECT_EQ(Bytes(kScoreFilePath), scores_);
    EXPECT_EQ(Bytes(ReplayPathBeside(kScoreFilePath, 0)), replay_);
    EXPECT_EQ(game().scores.fastestTime[0], recordHundredths_);
  }

  // Declared before rig_, so the directory outlives the game.
  ScopedDataDir dir_;
  std::unique_ptr<bot::BotRig> rig_ = std::make_unique<bot::BotRig>();
  std::int32_t recordHundredths_ = 0;
  std::string scores_;
  std::string replay_;
};
}  // namespace

TEST_F(WatchFixture, RPlaysTheRecordRunThroughItsPanelAndKeepsNoRecord) {
  ASSERT_TRUE(FramesUntil(GameState::StageSelect, 10));
  while (!game().flow.fadeInDone) Frame();
  Tap(Key::R);
  ASSERT_EQ(game().flow.gameState, GameState::StageIntro);
  EXPECT_TRUE(game().replay.watching);
  EXPECT_FALSE(game().ghost.riding);
  ASSERT_TRUE(FramesUntil(GameState::Goal, 6000));
  const RaceClock& clock = game().clock;
  EXPECT_EQ(clock.clockSeconds * 100 + clock.clockTenths * 10 + clock.clockHundredths, recordHundredths_);
  EXPECT_FALSE(game().screen.results.recordDifference.shown);
  EXPECT_FALSE(game().screen.newRecord[0].newFastestTime);
  Tap(Key::Enter);
  while (game().screen.tallyPhase < TallyPhase::AllShown) Frame();
  // The first Enter comes at the goal; this one waits until the tally is fully shown, and leads
  // back to stage select.
  Tap(Key::Enter);
  ASSERT_TRUE(FramesUntil(GameState::StageSelect, 400));
  EXPECT_FALSE(game().replay.watching);
  ExpectRecordsUntouched();
}

TEST_F(WatchFixture, EnterOrRInPlayEndsTheWatch) {
  // Both keys use the same game, so the second pass also shows that a watch can start again after
  // one was cut short.
  for (const Key key : {Key::Enter, Key::R}) {
    ASSERT_TRUE(FramesUntil(GameState::StageSelect, 400));
    while (!game().flow.fadeInDone) Frame();
    Tap(Key::R);
    ASSERT_TRUE(FramesUntil(GameState::Playing, 300));
    for (int i = 0; i < 100; ++i) Frame();
    Tap(key);
    EXPECT_EQ(game().flow.gameState, GameState::Result);
    ASSERT_TRUE(FramesUntil(GameState::StageSelect, 400));
    EXPECT_FALSE(game().replay.watching);
  }
  ExpectRecordsUntouched();
}

TEST(FlowRecordDifference, SignsSecondsAndHundredths) {
  struct Case {
    std::int32_t run;
    std::int32_t record;
    int sign;
    const char* seconds;
    const char* hundredths;
  };
  // Run minus record gives the sign: 1350 - 1473 = -123 is -1, "1" and "23". Hundredths are padded
  // to two digits, seconds are not: 12004 gives "120" and "04".
  const Case cases[] = {
      {1350, 1473, -1, "1", "23"}, {1518, 1473, 1, "0", "45"},  {1473, 1473, 0, "0", "00"},
      {12005, 1, 1, "120", "04"},  {7, 1207, -1, "12", "00"},
  };
  for (const Case& c : cases) {
    RecordDifference difference;
    SetRecordDifference(difference, true, c.run, c.record);
    EXPECT_TRUE(difference.shown);
    EXPECT_EQ(difference.sign, c.sign) << c.run;
    EXPECT_STREQ(difference.seconds.text, c.seconds) << c.run;
    EXPECT_STREQ(difference.hundredths, c.hundredths) << c.run;
  }
  RecordDifference none;
  SetRecordDifference(none, false, 100, 200);
  EXPECT_FALSE(none.shown);
}
