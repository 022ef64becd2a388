/*
 * Pins down where the screen layer puts its sprites on the title, stage select, in-play and result
 * screens. A test sets the game's fields, runs ScreenLayerFrame and searches the recorded calls by
 * texture, source rectangle and position. Numbers are read back through DigitsOnRow as pairs of
 * digit and x, lowest digit first, because they are drawn from right to left. Calls pile up in
 * flow.graphics until cleared, so tests that draw several frames clear them before each one.
 * Others follow counters such as arrowBob across frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "flow/finish_run.h"
#include "flow/screen_draw.h"
#include "flow/screen_layer.h"
#include "tests/flow_fixture.h"
#include "tests/support/drawn_text.h"
#include "tests/support/frame_parts.h"

namespace {
// A drawn cell: which digit (by its cell) and where its left edge landed.
using Cell = std::pair<int, float>;

// Digits drawn from the sheet on row y, in draw order; -1 for a cell that is no digit cell.
std::vector<Cell> DigitsOnRow(const FlowGame& flow, TextureId sheet, float y) {
  std::vector<Cell> cells;
  for (const DrawCall& call : flow.Sprites(sheet)) {
    // Rows are matched by exact float equality, so y has to be the very value the drawing code
    // uses.
    if (SpriteY(call) != y) continue;
    int digit = -1;
    for (int d = 0; d <= 9; ++d) {
      // Cells must match exactly too. A 9 from ClockDigitCell starts at texel 144 and one from
      // DigitCell at 145, so the first is not counted here.
      if (SameRect(call.source, DigitCell(d))) digit = d;
    }
    // A sprite that fits no digit, such as the time separator, gets no entry.
    if (digit >= 0) cells.emplace_back(digit, SpriteX(call));
  }
  return cells;
}

bool DrawnAt(const FlowGame& flow, TextureId texture, const TexelRect& source, float x,
             float y) {
  for (const DrawCall& call : flow.Sprites(texture)) {
    if (SameRect(call.source, source) && SpriteX(call) == x && SpriteY(call) == y) return true;
  }
  return false;
}

void DrawStageSelect(FlowGame& flow) {
  flow.game.flow.gameState = GameState::StageSelect;
  flow.game.flow.fadeInDone = true;
  flow.graphics.ClearCalls();
  ScreenLayerFrame(flow.game);
}
}  // namespace

TEST(FlowScreenLayout, StageSelectFastestTimeSplitsAtTheSeparator) {
  struct Case {
    std::int32_t hundredths;
    std::vector<Cell> cells;
  };
  // Digits stand 20 apart from x = 600 leftwards, and the third place, 560, is left for the
  // separator. So 4523 shows 23 at 580 and 600 and 45 at 520 and 540. Short values get no leading
  // zeros, but the separator is drawn in every case.
  const Case cases[] = {
      {4523, {{3, 600}, {2, 580}, {5, 540}, {4, 520}}},
      {99, {{9, 600}, {9, 580}}},
      {0, {{0, 600}}},
      {12345, {{5, 600}, {4, 580}, {3, 540}, {2, 520}, {1, 500}}},
      {-5, {{5, 600}}},  // the minus sign has no cell and leaves its place empty
  };
  for (const Case& c : cases) {
    FlowGame flow;
    flow.game.scores.fastestTime[0] = c.hundredths;
    DrawStageSelect(flow);
    EXPECT_EQ(DigitsOnRow(flow, flow.Textures().clockDigitsTexture, 370.0f), c.cells) << c.hundredths;
    EXPECT_TRUE(DrawnAt(flow, flow.Textures().clockDigitsTexture, TimeSeparatorCell(), 560, 370));
  }
}

TEST(FlowScreenLayout, StageSelectHighScoreIsRightAlignedAt620) {
  struct Case {
    std::int32_t score;
    std::vector<Cell> cells;
  };
  // Here no place is skipped: 150 puts its 0 at 600, its 5 at 580 and its 1 at 560. For -42 the
  // minus sign again leaves no digit behind.
  const Case cases[] = {
      {150, {{0, 600}, {5, 580}, {1, 560}}},
      {0, {{0, 600}}},
      {98765, {{5, 600}, {6, 580}, {7, 560}, {8, 540}, {9, 520}}},
      {-42, {{2, 600}, {4, 580}}},
  };
  for (const Case& c : cases) {
    FlowGame flow;
    flow.game.scenery.selectedStage = 2;
    flow.game.scores.highScore[2] = c.score;
    DrawStageSelect(flow);
    EXPECT_EQ(DigitsOnRow(flow, flow.Textures().clockDigitsTexture, 420.0f), c.cells) << c.score;
  }
}

TEST(FlowScreenLayout, StageSelectArrowsFollowTheStageAndMarksTheFlags) {
  FlowGame flow;
  flow.game.scenery.selectedStage = 0;
  flow.game.screen.newRecord[0].newHighScore = true;
  flow.game.screen.newRecordAlpha = 100;
  DrawStageSelect(flow);
  // The first stage has nothing to its left, so just the right arrow is drawn.
  EXPECT_TRUE(flow.Sprites(flow.Textures().arrowLeftTexture).empty());
  ASSERT_EQ(flow.Sprites(flow.Textures().arrowRightTexture).size(), 1u);
  const auto marks = flow.Sprites(flow.Textures().newRecordTexture);
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(SpriteX(marks[0]), -10.0f);
  EXPECT_EQ(SpriteY(marks[0]), 400.0f);
  EXPECT_EQ(SpriteAlpha(marks[0]), 100);
  // The mark was drawn at 100 and the alpha then moved on by 2, so drawing comes before the pulse
  // step.
  EXPECT_EQ(flow.game.screen.newRecordAlpha, 102);
}

TEST(FlowScreenLayout, InPlayTimeAddsHundredthsOnlyOnceTheClockHasStopped) {
  for (const RacePhase racePhase : {RacePhase::Running, RacePhase::Stopped}) {
    FlowGame flow;
    Game& game = flow.game;
    game.flow.gameState = GameState::Playing;
    game.flow.fadeInDone = true;
    game.clock.racePhase = racePhase;
    game.clock.clockSeconds = 65;
    game.clock.clockTenths = 4;
    game.clock.clockHundredths = 3;
    game.items.miniBallsTaken = 12;
    game.items.pinsTaken = 5;
    game.items.knivesTaken = 0;
    ScreenLayerFrame(game);

    const TextureId num = flow.Textures().clockDigitsTexture;
    EXPECT_TRUE(DrawnAt(flow, num, TimeSeparatorCell(), 150, 440));
    EXPECT_TRUE(DrawnAt(flow, num, DigitCell(5), 135, 440));
    EXPECT_TRUE(DrawnAt(flow, num, DigitCell(6), 115, 440));
    EXPECT_TRUE(DrawnAt(flow, num, ClockDigitCell(4), 165, 440));
    // The seconds run leftwards from 135 and the tenths sit at 165 in both phases; the hundredths
    // at 185 have to be absent while the clock runs.
    EXPECT_EQ(DrawnAt(flow, num, ClockDigitCell(3), 185, 440), racePhase == RacePhase::Stopped) << racePhase;
    EXPECT_TRUE(DrawnAt(flow, num, DigitCell(2), 310, 440));
    EXPECT_TRUE(DrawnAt(flow, num, DigitCell(1), 290, 440));
    EXPECT_TRUE(DrawnAt(flow, num, DigitCell(5), 445, 440));
    // A count of zero still draws its 0, so the counter is never blank.
    EXPECT_TRUE(DrawnAt(flow, num, DigitCell(0), 580, 440));
    const auto back = flow.Sprites(flow.Textures().playBarBackTexture);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(SpriteAlpha(back[0]), 200);
  }
}

TEST(FlowScreenLayout, InPlayDisplayWaitsForTheFadeAndGoesWithTheVeil) {
  struct Case {
    bool fadeInDone;
    DarkenPhase darkenPhase;
    bool shown;
  };
  // The bar needs both conditions: the fade-in finished and the veil still Clear.
  for (const Case c : {Case{false, DarkenPhase::Clear, false}, Case{true, DarkenPhase::Clear, true},
                       Case{true, DarkenPhase::Darkening, false}}) {
    FlowGame flow;
    flow.game.flow.gameState = GameState::Playing;
    flow.game.flow.fadeInDone = c.fadeInDone;
    flow.game.screen.darkenPhase = c.darkenPhase;
    ScreenLayerFrame(flow.game);
    EXPECT_EQ(flow.Sprites(flow.Textures().playBarTexture).size(), c.shown ? 1u : 0u);
  }
}

TEST(FlowScreenLayout, ResultPanelShowsOneMoreRowPerTallyStep) {
  ScopedDataDir dir;
  FlowGame flow;
  Game& game = flow.game;
  game.scenery.selectedStage = 1;
  // The clock is filled in by hand as 61.25 seconds, with the digits 61, 2 and 5 matching the
  // 61250 ms, since the panel's digits are checked separately from the score.
  game.clock = RaceClock{RacePhase::Stopped, 0, 61250.0f, 61, 2, 5};
  game.items.miniBallsTaken = 30;
  game.items.pinsTaken = 5;
  game.items.knivesTaken = 1;
  FinishRun(game);
  game.flow.gameState = GameState::Goal;
  const TextureId score = flow.Textures().scoreDigitsTexture;
  const TextureId num = flow.Textures().clockDigitsTexture;
  const float rowY[5] = {100, 172, 252, 332, 420};
  // The phase is set afresh for each frame, so the row timer plays no part. Row n appears from
  // phase n on, which means phases 5 and 6 both show five rows, while the icons, arrows and plus
  // signs are there from phase 0.
  for (std::int32_t tally = 0; tally <= 6; ++tally) {
    game.screen.tallyPhase = static_cast<TallyPhase>(tally);
    flow.graphics.ClearCalls();
    ScreenLayerFrame(game);
    for (int row = 0; row < 5; ++row) {
      EXPECT_EQ(!DigitsOnRow(flow, score, rowY[row]).empty(), tally >= row + 1)
          << "tally " << tally << " row " << row + 1;
    }
    EXPECT_TRUE(DrawnAt(flow, flow.Textures().miniBallIconTexture, {0, 0, 64, 64}, 100, 160));
    EXPECT_TRUE(DrawnAt(flow, flow.Textures().pinIconTexture, {0, 0, 64, 64}, 100, 240));
    EXPECT_TRUE(DrawnAt(flow, flow.Textures().knifeIconTexture, {0, 0, 64, 64}, 100, 320));
    EXPECT_EQ(flow.Sprites(flow.Textures().rowArrowTexture).size(), 4u);
    EXPECT_EQ(flow.Sprites(flow.Textures().plusTexture).size(), 3u);
  }

  // The full panel, every row shown.
  EXPECT_EQ(DigitsOnRow(flow, score, 100), (std::vector<Cell>{{0, 510}, {5, 490}, {7, 470}, {7, 450}}));
  // These checks read the calls left by the loop's last frame. Thirty balls give 1500, five pins
  // 1000 and one knife 500; with 7750 for the time, the bottom row adds up to 10750.
  EXPECT_EQ(DigitsOnRow(flow, score, 172), (std::vector<Cell>{{0, 510}, {0, 490}, {5, 470}, {1, 450}}));
  EXPECT_EQ(DigitsOnRow(flow, score, 252), (std::vector<Cell>{{0, 510}, {0, 490}, {0, 470}, {1, 450}}));
  EXPECT_EQ(DigitsOnRow(flow, score, 332), (std::vector<Cell>{{0, 510}, {0, 490}, {5, 470}}));
  EXPECT_EQ(DigitsOnRow(flow, score, 420),
            (std::vector<Cell>{{0, 510}, {5, 490}, {7, 470}, {0, 450}, {1, 430}}));
  EXPECT_EQ(DigitsOnRow(flow, num, 172), (std::vector<Cell>{{0, 260}, {3, 240}}));
  EXPECT_EQ(DigitsOnRow(flow, num, 252), (std::vector<Cell>{{5, 260}}));
  EXPECT_EQ(DigitsOnRow(flow, num, 332), (std::vector<Cell>{{1, 260}}));
  // The time has the same spacing as the in-play one, moved 100 to the right: the separator goes
  // from 150 to 250 and the tenths from 165 to 265.
  EXPECT_TRUE(DrawnAt(flow, num, TimeSeparatorCell(), 250, 100));
  EXPECT_TRUE(DrawnAt(flow, num, DigitCell(1), 235, 100));
  EXPECT_TRUE(DrawnAt(flow, num, DigitCell(6), 215, 100));
  EXPECT_TRUE(DrawnAt(flow, num, ClockDigitCell(2), 265, 100));
  EXPECT_TRUE(DrawnAt(flow, num, ClockDigitCell(5), 285, 100));
  EXPECT_TRUE(DrawnAt(flow, flow.Textures().resultTexture, {0, 0, 256, 64}, 192, 30));
  // A strip 1024 wide starting at -192 overhangs a 640 wide screen equally on both sides.
  EXPECT_TRUE(DrawnAt(flow, flow.Textures().ruleTexture, {0, 0, 1024, 32}, -192, 380));
}

// Once added up, the panel blinks the key that leaves it: 40 steps on, 20 off.
TEST(FlowScreenLayout, TheAddedUpTallyBlinksItsPrompt) {
  ScopedDataDir dir;
  FlowGame flow;
  Game& game = flow.game;
  // A texture id of its own lets DrawnText pick out the letters among the other sprites.
  constexpr TextureId kLetters = 900;
  game.panelTextures.lettersTexture = kLetters;
  game.flow.gameState = GameState::Goal;
  game.screen.tallyPhase = TallyPhase::ScoreRow;
  game.screen.screenTimer = 0;
  std::string seen;
  // One character is recorded per frame: 100 frames of waiting, then 120 for two full blinks of
  // 60.
  for (int step = 0; step < 100 + 120; ++step) {
    flow.graphics.ClearCalls();
    ScreenLayerFrame(game);
    seen += DrawnText(flow.graphics, kLetters) == "Entercontinue" ? '#' : '.';
  }
  // The row timer brings the sixth step after 100 steps; the prompt shows from the next.
  const std::string blink = std::string(40, '#') + std::string(20, '.');
  EXPECT_EQ(seen, std::string(100, '.') + blink + blink);
}

TEST(FlowScreenLayout, PrimitivesPlaceTheSourceCornerAndTintWhite) {
  FlowGame flow;
  DrawSheet(flow.game, 7, 350.0f, 150);
  ASSERT_EQ(flow.graphics.calls.size(), 1u);
  const DrawCall& sheet = flow.graphics.calls[0];
  EXPECT_TRUE(SameRect(sheet.source, TexelRect{0, 0, 2, 2}));
  // The 2 by 2 source is stretched to 1024 by 512, enough to cover the screen's width.
  EXPECT_EQ(sheet.spriteTransform.m[0][0], 512.0f);
  EXPECT_EQ(sheet.spriteTransform.m[1][1], 256.0f);
  EXPECT_EQ(SpriteY(sheet), 350.0f);
  // The alpha of 150 is 0x96 in the top byte, and the white tint leaves the texture's colours
  // unchanged.
  EXPECT_EQ(sheet.color, 0x96ffffffu);
  EXPECT_TRUE(SameRect(DigitCell(0), TexelRect{0, 0, 16, 32}));
  // From digit 1 on, DigitCell starts one texel late, at 17 instead of 16, while ClockDigitCell
  // keeps the full 16 texels.
  EXPECT_TRUE(SameRect(DigitCell(1), TexelRect{17, 0, 32, 32}));
  EXPECT_TRUE(SameRect(DigitCell(9), TexelRect{145, 0, 160, 32}));
  EXPECT_TRUE(SameRect(ClockDigitCell(9), TexelRect{144, 0, 160, 32}));
}

TEST(FlowScreenLayout, TitleAndStageSelectImagesStandAtTheirPlaces) {
  struct Image {
    // A pointer to member lets the table name a texture before any FlowGame exists; it is resolved
    // against each case's own textures.
    TextureId ScreenTextures::*texture;
    TexelRect source;
    float x;
    float y;
    float scale;
    int alpha;
  };
  struct Case {
    const char* name;
    GameState state;
    float cursorY;
    std::vector<Image> images;
  };
  // The title arrow takes its y from the cursor and the underline sits 30 lower: 390 and 420, or
  // 290 and 320. The arrow is drawn at half size there and at full size on stage select.
  const Case cases[] = {
      {"title, cursor on quit",
       GameState::Title,
       390.0f,
       {{&ScreenTextures::titleTexture, {0, 0, 640, 480}, 0, 0, 1.0f, 255},
        {&ScreenTextures::arrowRightTexture, {0, 0, 64, 64}, 374, 390, 0.5f, 255},
        {&ScreenTextures::titleUnderlineTexture, {0, 0, 256, 32}, 390, 420, 1.0f, 255}}},
      {"title, cursor on start",
       GameState::Title,
       290.0f,
       {{&ScreenTextures::arrowRightTexture, {0, 0, 64, 64}, 374, 290, 0.5f, 255},
        {&ScreenTextures::titleUnderlineTexture, {0, 0, 256, 32}, 390, 320, 1.0f, 255}}},
      {"stage select, middle stage",
       GameState::StageSelect,
       290.0f,
       {{&ScreenTextures::arrowLeftTexture, {0, 0, 64, 64}, 26, 180, 1.0f, 255},
        {&ScreenTextures::arrowRightTexture, {0, 0, 64, 64}, 549, 180, 1.0f, 255},
        {&ScreenTextures::blackOutTexture, {0, 0, 2, 2}, 0, 350, 512.0f, 150},
        {&ScreenTextures::fastestTimeTexture, {0, 0, 256, 64}, 230, 350, 1.0f, 255},
        {&ScreenTextures::highScoreTexture, {0, 0, 256, 64}, 230, 420, 1.0f, 255}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FlowGame flow;
    Game& game = flow.game;
    game.flow.gameState = c.state;
    game.flow.fadeInDone = true;
    game.scenery.selectedStage = 1;
    game.screen.titleCursorY = c.cursorY;
    game.screen.arrowBob = 4.0f;
    ScreenLayerFrame(game);
    for (const Image& image : c.images) {
      // Once on its row: the key help's dark strip is the same sheet higher up.
      std::vector<DrawCall> drawn;
      for (const DrawCall& call : flow.Sprites(flow.Textures().*image.texture)) {
        if (SpriteY(call) == image.y) drawn.push_back(call);
      }
      ASSERT_EQ(drawn.size(), 1u) << image.x << " " << image.y;
      EXPECT_TRUE(SameRect(drawn[0].source, image.source)) << image.x << " " << image.y;
      EXPECT_EQ(SpriteX(drawn[0]), image.x);
      EXPECT_EQ(SpriteY(drawn[0]), image.y);
      EXPECT_EQ(drawn[0].spriteTransform.m[0][0], image.scale) << image.x << " " << image.y;
      EXPECT_EQ(SpriteAlpha(drawn[0]), image.alpha) << image.x << " " << image.y;
    }
    // The images were placed with a bob of 4, and the frame then added 0.5.
    EXPECT_EQ(game.screen.arrowBob, 4.5f);
  }
  FlowGame flow;
  flow.game.scenery.selectedStage = 1;
  DrawStageSelect(flow);
  // The stage name is checked outside the table because its texture is an array element, which a
  // pointer to member cannot name.
  EXPECT_TRUE(DrawnAt(flow, flow.Textures().stageNameTexture[1], {0, 0, 256, 64}, 0, 0));
}

TEST(FlowScreenLayout, ArrowsBobIn40FramesAndNewRecordMarksPulse) {
  FlowGame flow;
  Game& game = flow.game;
  game.flow.gameState = GameState::StageSelect;
  game.flow.fadeInDone = true;
  std::vector<int> bobWraps;
  std::vector<int> pulseTurns;
  std::int32_t falling = game.screen.newRecordFalling;
  for (int frame = 1; frame <= 400; ++frame) {
    ScreenLayerFrame(game);
    // Steps of 0.5 are exact in a float, so comparing with 0 is reliable: 40 of them make 20,
    // where the bob starts again.
    if (game.screen.arrowBob == 0.0f) bobWraps.push_back(frame);
    // A turn is noted on the frame where the direction flag changes. The pulse runs although this
    // test sets no record flag.
    if (game.screen.newRecordFalling != falling) pulseTurns.push_back(frame);
    falling = game.screen.newRecordFalling;
  }
  EXPECT_EQ(bobWraps, (std::vector<int>{40, 80, 120, 160, 200, 240, 280, 320, 360, 400}));
  // Up from 0 to 254 in 127 frames, then 102 frames each way between 254 and 50.
  EXPECT_EQ(pulseTurns, (std::vector<int>{127, 229, 331}));
}
