#include <gtest/gtest.h>

#include "records/score_file.h"
#include "tests/flow_fixture.h"

namespace {
void PressEnterFresh(FlowGame& flow) {
  flow.system.SetKey(Key::Enter, false);
  flow.StepFrame();
  flow.system.SetKey(Key::Enter, true);
  flow.StepFrame();
}

void ExpectFreshRunState(const Game& game) {
  EXPECT_EQ(game.clock.racePhase, RacePhase::BeforeStart);
  EXPECT_EQ(game.clock.clockSeconds, 0);
  EXPECT_EQ(game.clock.clockTenths, 0);
  EXPECT_EQ(game.items.miniBallsTaken, 0);
  EXPECT_EQ(game.items.pinsTaken, 0);
  EXPECT_EQ(game.items.knivesTaken, 0);
  EXPECT_EQ(game.screen.startBannerPhase, BannerPhase::Waiting);
  EXPECT_EQ(game.screen.startBannerAlpha, 255);
  EXPECT_EQ(game.screen.goalBannerPhase, BannerPhase::Waiting);
  EXPECT_EQ(game.screen.goalBannerAlpha, 255);
  EXPECT_EQ(game.screen.darkenPhase, DarkenPhase::Clear);
  EXPECT_EQ(game.screen.blackFadeAlpha, 0);
  EXPECT_EQ(game.screen.tallyPhase, TallyPhase::NoRows);
  EXPECT_FALSE(game.flow.fadeInDone);
  EXPECT_EQ(game.screen.whiteFadeAlpha, 255);
  EXPECT_EQ(game.flow.introOffset, 0.0f);
  EXPECT_FALSE(game.flow.introRising);
  for (const FallingLeaf& leaf : game.screen.leaves) {
    EXPECT_EQ(leaf.x, 0.0f);
    EXPECT_EQ(leaf.y, -32.0f);
    EXPECT_EQ(leaf.scale, 0.2f);
    EXPECT_EQ(leaf.alpha, 50);
    EXPECT_EQ(leaf.timer, 0);
  }
  for (const float timer : game.signs.miniBallBurstTimer) EXPECT_EQ(timer, 0.0f);
  for (const float timer : game.signs.knifeBurstTimer) EXPECT_EQ(timer, 0.0f);
}
}  // namespace

TEST(FlowCycle, TitleToResultAndBackToStageSelect) {
  ScopedDataDir dir;
  FlowGame flow;
  Game& game = flow.game;
  game.flow.fadeInDone = true;  // as the start-up loading leaves it
  auto stateIs = [&](GameState state) { return [&game, state] { return game.flow.gameState == state; }; };

  // Title: Enter on the first entry.
  flow.system.SetKey(Key::Enter, true);
  flow.StepFrame();
  ASSERT_EQ(game.flow.gameState, GameState::TitleFadeOut);
  EXPECT_FALSE(game.flow.fadeInDone);

  // The fade to white, Enter still held.
  ASSERT_EQ(flow.StepUntil(stateIs(GameState::StageSelect)), 128);
  game.signs.miniBallBurstTimer[4] = 3.0f;  // left over from nothing: the next reset clears it
  EXPECT_EQ(game.screen.whiteFadeAlpha, 255);
  EXPECT_FALSE(game.flow.fadeInDone);

  // Held Enter does not start the stage, even after the fade-in.
  ASSERT_EQ(flow.StepUntil([&] { return game.flow.fadeInDone; }), 51);
  for (int frame = 0; frame < 5; ++frame) flow.StepFrame();
  ASSERT_EQ(game.flow.gameState, GameState::StageSelect);
  PressEnterFresh(flow);
  ASSERT_EQ(game.flow.gameState, GameState::StageIntro);
  EXPECT_FALSE(game.flow.fadeInDone);
  // The trailing camera has a start placement to follow from the first play frame.
  EXPECT_EQ(game.playerExtras.placementHistory[4].m[3][1], game.player.position.y);
  EXPECT_EQ(game.playerExtras.placementHistory[4].m[0][0], 1.0f);

  // The fly-in: 240 frames counting the one that began it.
  flow.system.SetKey(Key::Enter, false);
  ASSERT_EQ(flow.StepUntil(stateIs(GameState::Playing)), 239);
  ASSERT_EQ(flow.StepUntil([&] { return game.flow.fadeInDone; }), 47);

  // Over the start line: the clock runs.
  game.player.position = Vec3{0.0f, 1.5f, 61.0f};
  flow.StepFrame();
  ASSERT_EQ(game.clock.racePhase, RacePhase::Running);
  EXPECT_EQ(game.screen.startBannerPhase, BannerPhase::Fading);
  game.items.miniBallsTaken = 3;
  for (int frame = 0; frame < 100; ++frame) flow.StepFrame();  // 1.60 s

  // Into the goal box of the first stage.
  game.player.position = Vec3{-400.0f, 1.5f, -10.0f};
  flow.StepFrame();
  ASSERT_EQ(game.clock.racePhase, RacePhase::Stopped);
  EXPECT_EQ(game.clock.clockSeconds, 1);
  EXPECT_EQ(game.clock.clockTenths, 6);
  EXPECT_EQ(game.clock.clockHundredths, 0);

  // The goal banner (255 frames, the goal frame the first), then the score.
  ASSERT_EQ(flow.StepUntil([&] { return game.screen.darkenPhase == DarkenPhase::Darkening; }), 254);
  EXPECT_EQ(game.screen.results.runScore, 2 * (5000 - 160) + 3 * 50);
  EXPECT_EQ(game.scores.fastestTime[0], 160);
  EXPECT_EQ(game.scores.highScore[0], 9830);
  EXPECT_TRUE(game.screen.newRecord[0].newFastestTime);
  EXPECT_TRUE(game.screen.newRecord[0].newHighScore);
  ScoreTable saved;
  LoadScoreFile(saved, kScoreFilePath);
  EXPECT_EQ(saved.fastestTime[0], 160);
  EXPECT_EQ(saved.highScore[0], 9830);

  // The veil (150 frames, the score's frame the first), then Goal.
  ASSERT_EQ(flow.StepUntil(stateIs(GameState::Goal)), 149);
  EXPECT_EQ(game.screen.blackFadeAlpha, 150);

  // A fresh Enter shows every row; only a further fresh one at 6 leaves.
  PressEnterFresh(flow);
  EXPECT_EQ(game.screen.tallyPhase, TallyPhase::ScoreRow);
  ASSERT_LE(flow.StepUntil([&] { return game.screen.tallyPhase == TallyPhase::AllShown; }), 100);
  flow.StepFrame();
  ASSERT_EQ(game.flow.gameState, GameState::Goal);
  PressEnterFresh(flow);
  ASSERT_EQ(game.flow.gameState, GameState::Result);
  flow.system.SetKey(Key::Enter, false);

  // The fade to white (128 frames, the Enter frame the first) and the reset.
  ASSERT_EQ(flow.StepUntil(stateIs(GameState::StageSelect)), 127);
  ExpectFreshRunState(game);
  RandomGenerator expected;
  SeedRandom(expected, 1234567u);
  EXPECT_EQ(NextRandom(game.random), NextRandom(expected));
  EXPECT_TRUE(game.screen.newRecord[0].newFastestTime);  // shown on the stage select
  EXPECT_STREQ(game.screen.results.runScoreText.text, "9830");

  // The next run flies in from offset 0 again and clears the marks once it is under way.
  ASSERT_EQ(flow.StepUntil([&] { return game.flow.fadeInDone; }), 51);
  PressEnterFresh(flow);
  ASSERT_EQ(game.flow.gameState, GameState::StageIntro);
  EXPECT_EQ(game.flow.introOffset, -0.5f);  // the Enter frame took the first step from 0
  ASSERT_EQ(flow.StepUntil([&] { return game.flow.fadeInDone; }), 239 + 47);
  EXPECT_EQ(game.flow.gameState, GameState::Playing);
  EXPECT_FALSE(game.screen.newRecord[0].newFastestTime);
  EXPECT_FALSE(game.screen.newRecord[0].newHighScore);
}
