#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "flow/finish_run.h"
#include "records/score_file.h"
#include "tests/flow_fixture.h"

namespace {
void SetRun(Game& game, int stage, std::int32_t hundredths, int miniBalls, int pins, int knives) {
  game.scenery.selectedStage = stage;
  game.clock.racePhase = RacePhase::Stopped;
  game.clock.elapsedMs = static_cast<float>(hundredths * 10);
  game.clock.clockSeconds = hundredths / 100;
  game.clock.clockTenths = hundredths / 10 % 10;
  game.clock.clockHundredths = hundredths % 10;
  game.items.miniBallsTaken = miniBalls;
  game.items.pinsTaken = pins;
  game.items.knivesTaken = knives;
}
}  // namespace

TEST(FlowFinishRun, TimeBonusFallsTwoPointsAHundredthAndStopsAtZero) {
  struct Case {
    int stage;
    std::int32_t hundredths;
    std::int32_t bonus;
  };
  const Case cases[] = {{0, 5000, 0}, {0, 4999, 2},   {0, 9000, 0},      {0, 0, 10000},
                        {1, 6125, 7750}, {1, 10000, 0}, {2, 14999, 2}, {2, 2147483647, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(TimeBonus(c.stage, c.hundredths), c.bonus) << c.stage << " " << c.hundredths;
  }
}

TEST(FlowFinishRun, ScoresTheRunAndStartsTheVeil) {
  ScopedDataDir dir;
  FlowGame flow;
  Game& game = flow.game;
  SetRun(game, 1, 6125, 30, 5, 1);
  FinishRun(game);
  const RunResults& results = game.screen.results;
  EXPECT_EQ(results.timeBonus, 7750);
  EXPECT_EQ(results.miniBallPoints, 1500);
  EXPECT_EQ(results.pinPoints, 1000);
  EXPECT_EQ(results.knifePoints, 500);
  EXPECT_EQ(results.runScore, 10750);
  EXPECT_STREQ(results.runScoreText.text, "10750");
  EXPECT_STREQ(results.timeBonusText.text, "7750");
  EXPECT_STREQ(game.screen.miniBallsText.text, "30");
  EXPECT_STREQ(results.knifePointsText.text, "500");
  EXPECT_EQ(game.screen.goalBannerPhase, BannerPhase::Gone);
  EXPECT_EQ(game.screen.darkenPhase, DarkenPhase::Darkening);
}

TEST(FlowFinishRun, RecordsNeedStrictlyBetterValuesAndAnEmptyTimeIsBeaten) {
  struct Case {
    std::int32_t storedTime;
    std::int32_t storedScore;
    std::int32_t timeAfter;
    std::int32_t scoreAfter;
    bool newTime;
    bool newScore;
  };
  // The run: stage 1, 61.25 s, 10750 points.
  const Case cases[] = {
      {6125, 10750, 6125, 10750, false, false},  // equal: no record
      {6124, 10751, 6124, 10751, false, false},  // worse
      {6126, 10749, 6125, 10750, true, true},  // better by one
      {0, 0, 6125, 10750, true, true},         // no records yet
      {-7, -7, 6125, 10750, true, true},       // hand-edited nonsense is no record either
  };
  for (const Case& c : cases) {
    ScopedDataDir dir;
    FlowGame flow;
    Game& game = flow.game;
    game.scores.fastestTime[1] = c.storedTime;
    game.scores.highScore[1] = c.storedScore;
    SetRun(game, 1, 6125, 30, 5, 1);
    FinishRun(game);
    EXPECT_EQ(game.scores.fastestTime[1], c.timeAfter) << c.storedTime;
    EXPECT_EQ(game.scores.highScore[1], c.scoreAfter) << c.storedScore;
    EXPECT_EQ(game.screen.newRecord[1].newFastestTime, c.newTime) << c.storedTime;
    EXPECT_EQ(game.screen.newRecord[1].newHighScore, c.newScore) << c.storedScore;
    EXPECT_FALSE(game.screen.newRecord[0].newFastestTime || game.screen.newRecord[2].newHighScore);

    // Written every time, record or not.
    ScoreTable reread;
    LoadScoreFile(reread, kScoreFilePath);
    EXPECT_EQ(reread.fastestTime[1], c.timeAfter);
    EXPECT_EQ(reread.highScore[1], c.scoreAfter);
  }
}

// Another game on the same records saved between this game's start and its
// goal: the marks show only what this run still holds after the merge.
TEST(FlowFinishRun, ARecordAnotherGameSavedMeanwhileIsNotShownAsNew) {
  struct Case {
    std::int32_t diskTime;
    std::int32_t diskScore;
    bool newTime;
    bool newScore;
  };
  // The run: stage 1, 61.25 s, 10750 points, against 61.26 s and 10749 read at start-up.
  const Case cases[] = {
      {6000, 20000, false, false},  // both beaten meanwhile
      {6000, 0, false, true},       // only the time
      {0, 20000, true, false},      // only the score
      {6126, 10749, true, true},    // nothing new on disk
  };
  for (const Case& c : cases) {
    ScopedDataDir dir;
    FlowGame flow;
    Game& game = flow.game;
    game.scores.fastestTime[1] = 6126;
    game.scores.highScore[1] = 10749;
    ScoreTable disk = game.scores;
    disk.fastestTime[1] = c.diskTime;
    disk.highScore[1] = c.diskScore;
    ASSERT_TRUE(SaveScoreFile(disk, kScoreFilePath));
    SetRun(game, 1, 6125, 30, 5, 1);
    FinishRun(game);
    EXPECT_EQ(game.screen.newRecord[1].newFastestTime, c.newTime) << c.diskTime;
    EXPECT_EQ(game.screen.newRecord[1].newHighScore, c.newScore) << c.diskScore;
    EXPECT_EQ(game.scores.fastestTime[1], c.diskTime > 0 ? std::min(c.diskTime, 6125) : 6125);
    EXPECT_EQ(game.scores.highScore[1], std::max(c.diskScore, 10750));
  }
}

TEST(FlowFinishRun, AnUnwritableFolderKeepsTheRecordsInMemory) {
  ScopedDataDir dir;
  std::filesystem::remove_all("data/txt");
  FlowGame flow;
  SetRun(flow.game, 0, 4523, 0, 0, 0);
  FinishRun(flow.game);
  EXPECT_EQ(flow.game.scores.fastestTime[0], 4523);
  EXPECT_TRUE(flow.game.screen.newRecord[0].newFastestTime);
  EXPECT_FALSE(std::filesystem::exists("data/txt/score.txt"));
}
