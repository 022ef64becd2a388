/*
 * Checks the texts that show split times: the notice in play, the list on the result panel and the
 * best possible time on the stage select screen. Times are whole hundredths of a second
 * throughout. Most tests fill in the game's split data by hand, call one drawing function and read
 * the letters back from the recorded sprites as text, colours and alphas. The last test compares
 * two equal screens, one with the notice and one without, to find the notice's sprites and check
 * that they cover nothing.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "flow/notice.h"
#include "flow/screen_blocks.h"
#include "flow/split_display.h"
#include "flow/text_draw.h"
#include "tests/flow_fixture.h"
#include "tests/support/drawn_text.h"
#include "tests/support/frame_parts.h"

namespace {

// The letters get a texture id of their own, by which the helpers below pick them out of
// everything drawn.
constexpr TextureId kLetters = 900;
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

struct SplitGame : FlowGame {
  SplitGame() {
    game.panelTextures.lettersTexture = kLetters;
    game.flow.fadeInDone = true;
  }
};

// The letters' colours in drawing order: w white, g green, r red, ? other.
std::string LetterShades(const HeadlessGraphics& graphics) {
  std::string shades;
  for (const DrawCall& call : graphics.calls) {
    if (call.kind != DrawCall::Kind::Sprite || call.texture != kLetters) continue;
    // The alpha is masked off, so a fading letter still counts as its colour.
    const std::uint32_t rgb = call.color & 0xffffffu;
    shades += rgb == kTextWhite ? 'w' : rgb == kFasterGreen ? 'g' : rgb == kSlowerRed ? 'r' : '?';
  }
  return shades;
}

// One value for each letter, and an empty list when no text was drawn.
std::vector<int> LetterAlphas(const HeadlessGraphics& graphics) {
  std::vector<int> alphas;
  for (const DrawCall& call : graphics.calls) {
    if (call.kind == DrawCall::Kind::Sprite && call.texture == kLetters) alphas.push_back(SpriteAlpha(call));
  }
  return alphas;
}

// The rows of letters as drawn, top to bottom.
std::vector<std::string> LetterRows(const HeadlessGraphics& graphics) {
  std::vector<std::string> rows;
  for (const auto& [y, row] : DrawnTextRows(graphics, kLetters)) rows.push_back(row);
  return rows;
}

// A negative difference is a faster run, hence green. Two rows guard the arithmetic: -1 divided by
// 100 is 0 and loses its sign, so the minus has to be written separately, and the magnitude of
// kMin does not fit in 32 signed bits.
TEST(FlowSplitDisplay, DifferencesCarryTheirSignAndColour) {
  struct Case {
    std::int32_t hundredths;
    const char* text;
    std::uint32_t rgb;
  };
  const Case cases[] = {
      {-42, "-0.42", kFasterGreen},
      {13, "+0.13", kSlowerRed},
      {0, "0.00", kTextWhite},
      {-6520, "-65.20", kFasterGreen},
      {-1, "-0.01", kFasterGreen},
      {100, "+1.00", kSlowerRed},
      {kMax, "+21474836.47", kSlowerRed},
      {kMin, "-21474836.48", kFasterGreen},
  };
  for (const Case& c : cases) {
    const SplitDifference difference = DescribeDifference(c.hundredths);
    EXPECT_STREQ(difference.text.text, c.text) << c.hundredths;
    EXPECT_EQ(difference.rgb, c.rgb) << c.hundredths;
  }
}

// The hundredths are padded to two digits, so 7 reads 0.07. Seconds are not turned into minutes:
// 12000 reads 120.00.
TEST(FlowSplitDisplay, TimesReadAsSecondsAndHundredths) {
  struct Case {
    std::int32_t hundredths;
    const char* text;
  };
  const Case cases[] = {
      {2345, "23.45"}, {7, "0.07"}, {0, "0.00"}, {6520, "65.20"}, {12000, "120.00"}, {kMax, "21474836.47"},
  };
  for (const Case& c : cases) {
    SplitText text;
    FormatSplitTime(text, c.hundredths);
    EXPECT_STREQ(text.text, c.text) << c.hundredths;
  }
}

// Gates count from 0 but are shown from 1, so gate 1 gives SPLIT2, followed directly by the time
// 23.45. A gate of -1 or no steps left shows nothing. The alpha is full down to 20 steps and then
// falls as 255 * steps / 20, rounded down: 10 steps give 127 and 1 step gives 12.
TEST(FlowSplitDisplay, InPlayNoticeShowsWhileItLastsAndFadesAtTheEnd) {
  struct Case {
    std::int32_t gate;
    std::int32_t stepsLeft;
    bool againstRecord;
    std::int32_t difference;
    const char* text;  // spaces left out
    const char* shades;
    int alpha;
  };
  const Case cases[] = {
      {-1, 100, true, -42, "", "", 0},
      {1, 0, true, -42, "", "", 0},
      {1, 125, true, -42, "SPLIT223.45-0.42", "wwwwwwwwwwwggggg", 255},
      {3, 40, true, 13, "SPLIT423.45+0.13", "wwwwwwwwwwwrrrrr", 255},
      {0, 20, true, 0, "SPLIT123.450.00", "wwwwwwwwwwwwwww", 255},
      {2, 10, true, -6520, "SPLIT323.45-65.20", "wwwwwwwwwwwgggggg", 127},
      // No record run to compare with: the time alone.
      {0, 1, false, -42, "SPLIT123.45", "wwwwwwwwwww", 12},
  };
  for (const Case& c : cases) {
    SplitGame flow;
    flow.game.flow.gameState = GameState::Playing;
    flow.game.splits.notice = SplitNotice{c.gate, c.stepsLeft, 2345, c.againstRecord, c.difference};
    DrawPlayDisplay(flow.game);
    EXPECT_EQ(DrawnText(flow.graphics, kLetters), c.text) << c.gate << " " << c.stepsLeft;
    EXPECT_EQ(LetterShades(flow.graphics), c.shades) << c.gate << " " << c.stepsLeft;
    // With no letters this loop checks nothing, and the empty text above covers those rows.
    for (const int alpha : LetterAlphas(flow.graphics)) EXPECT_EQ(alpha, c.alpha) << c.stepsLeft;
  }
}

// Sets passed to the number of times given, which must not be more than the hundredths array
// holds. The entries after them keep their defaults.
SplitTimes Times(std::vector<std::int32_t> hundredths) {
  SplitTimes times;
  times.passed = static_cast<std::int32_t>(hundredths.size());
  for (std::size_t i = 0; i < hundredths.size(); ++i) times.hundredths[i] = hundredths[i];
  return times;
}

// Each row is the point's number, its time and the difference from the record run: 412 against 454
// is -42, so the first row reads 1, 4.12, -0.42. A point that the record run did not reach, or a
// record run without times, leaves the difference out. The heading goes too when there is no row
// to list.
TEST(FlowSplitDisplay, ResultPanelListsThePointsPassedWithTheTimeRow) {
  struct Case {
    const char* what;
    std::int32_t tallyRows;
    std::int32_t gates;
    SplitTimes run;
    bool recordRunTimed;
    SplitTimes recordRun;
    std::vector<std::string> rows;
    const char* shades;
  };
  // The shades are written as one piece for each row of letters and joined into a single string.
  // In the far apart case the true difference is 4294967295, too large for 32 signed bits, and it
  // is shown at the limit instead of wrapping round to a negative value.
  const Case cases[] = {
      {"every point against the record run", 1, 3, Times({412, 815, 1230}), true, Times({454, 802, 1230}),
       {"SPLITS", "14.12-0.42", "28.15+0.13", "312.300.00"}, "wwwwww" "wwwwwggggg" "wwwwwrrrrr" "wwwwwwwwww"},
      {"the record run missed the last point", 5, 4, Times({412, 815, 1230, 1633}), true, Times({454, 802}),
       {"SPLITS", "14.12-0.42", "28.15+0.13", "312.30", "416.33"},
       "wwwwww" "wwwwwggggg" "wwwwwrrrrr" "wwwwww" "wwwwww"},
      {"no record run: the stale times are not compared", 1, 2, Times({412, 815}), false, Times({454, 802}),
       {"SPLITS", "14.12", "28.15"}, "wwwwwwwwwwwwwwww"},
      {"far apart times do not wrap", 1, 1, Times({kMax}), true, Times({kMin}),
       {"SPLITS", "121474836.47+21474836.47"}, "wwwwww" "wwwwwwwwwwwwrrrrrrrrrrrr"},
      {"before the time row", 0, 3, Times({412, 815, 1230}), true, Times({454, 802, 1230}), {}, ""},
      {"no point passed", 1, 3, Times({}), true, Times({454}), {}, ""},
      {"a stage without split points", 1, 0, Times({412}), false, Times({}), {}, ""},
  };
  for (const Case& c : cases) {
    SplitGame flow;
    Game& game = flow.game;
    game.flow.gameState = GameState::Goal;
    // Set straight in the picture, because no step or picture update runs before the panel is
    // drawn.
    game.picture.tallyRows = c.tallyRows;
    game.splits.gates.count = c.gates;
    game.splits.run = c.run;
    game.splits.recordRunTimed = c.recordRunTimed;
    game.splits.recordRun = c.recordRun;
    DrawResultPanel(game);
    EXPECT_EQ(LetterRows(flow.graphics), c.rows) << c.what;
    EXPECT_EQ(LetterShades(flow.graphics), c.shades) << c.what;
  }
}

// The best possible time is the sum of the best segments: 398 + 377 + 302 + 295 = 1372, shown as
// 13.72. A segment at 0 has not been ridden and holds back the whole line, since a sum without it
// would promise 9.95.
TEST(FlowSplitDisplay, StageSelectShowsTheBestPossibleOnceEverySegmentIsRidden) {
  struct Case {
    const char* what;
    std::int32_t segmentCount;
    std::int32_t best[kSegmentCapacity];
    int tableStage;
    const char* shown;  // the line, spaces left out; "" for none
  };
  const Case cases[] = {
      {"all four segments", 4, {398, 377, 302, 295}, 0, "BESTPOSSIBLE13.72"},
      {"one segment never ridden", 4, {398, 0, 302, 295}, 0, ""},
      {"nothing ridden yet", 0, {}, 0, ""},
      {"another stage's segments", 4, {398, 377, 302, 295}, 1, ""},
  };
  for (const Case& c : cases) {
    SplitGame flow;
    Game& game = flow.game;
    game.flow.gameState = GameState::StageSelect;
    // The key help is text as well, and the check reads all the letters on the screen.
    game.settings.keyHelp = false;
    game.scenery.selectedStage = 0;
    game.splits.best.segmentCount[c.tableStage] = c.segmentCount;
    // The times go under the row's table stage while stage 0 stays selected, so in the last row
    // they belong to a stage that is not on show.
    for (int i = 0; i < kSegmentCapacity; ++i) game.splits.best.best[c.tableStage][i] = c.best[i];
    DrawStageSelectScreen(game);
    EXPECT_EQ(DrawnText(flow.graphics, kLetters), c.shown) << c.what;
  }
}

// Where a sprite lands, in frame pixels. Letters count by their ink, not
// their cell, which reaches into the neighbours'.
struct Box {
  float left, top, right, bottom;
};

// Reads the scale from the matrix diagonal, so it holds for sprites that are not rotated. A letter
// at x = 100 with scale 1 counts from 106 to 122.
Box BoxOf(const DrawCall& call) {
  const float x = SpriteX(call);
  const float y = SpriteY(call);
  const float sx = call.spriteTransform.m[0][0];
  const float sy = call.spriteTransform.m[1][1];
  if (call.texture == kLetters) return {x + 6.0f * sx, y + 5.0f * sy, x + 22.0f * sx, y + 37.0f * sy};
  return {x, y, x + sx * static_cast<float>(call.source.right - call.source.left),
          y + sy * static_cast<float>(call.source.bottom - call.source.top)};
}

// The comparisons are strict, so boxes that only touch along an edge do not overlap.
bool Overlap(const Box& a, const Box& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Positions are compared exactly, which works because both games compute them with the same steps
// from the same values.
bool SameCall(const DrawCall& a, const DrawCall& b) {
  return a.kind == b.kind && a.texture == b.texture && SameRect(a.source, b.source) && a.color == b.color &&
         SpriteX(a) == SpriteX(b) && SpriteY(a) == SpriteY(b);
}

// A riding screen as full as it gets: the keys before the start, a notice at
// the top right, the start banner, and while watching the replay label.
void FillRidingScreen(SplitGame& flow, bool watching) {
  // Both games are filled by this one function, so the split notice set afterwards is the only
  // difference between them.
  Game& game = flow.game;
  game.flow.gameState = GameState::Playing;
  game.clock.racePhase = RacePhase::BeforeStart;
  game.replay.watching = watching;
  game.replay.recordRunLoaded = true;
  game.screen.startBannerPhase = BannerPhase::Fading;
  game.screen.startBannerAlpha = 200;
  ShowNotice(game, "Screenshot saved:\n~/Pictures/QUINDLE/\nquindle-2026-01-02_03-04-05.png");
}

TEST(FlowSplitDisplay, InPlayNoticeCoversNothingElseOnTheScreen) {
  // One frame of the layer's own 4:3 shape, one wider and one taller, so the notice is tested with
  // room at the sides and with room above and below.
  for (const FrameSize frame : {FrameSize{640, 480}, FrameSize{1280, 720}, FrameSize{1280, 1024}}) {
    for (const bool watching : {false, true}) {
      SplitGame plain;
      SplitGame split;
      FillRidingScreen(plain, watching);
      FillRidingScreen(split, watching);
      // Five digits in both the time and the difference make a long text, which needs more room
      // than a usual one.
      split.game.splits.notice = SplitNotice{3, 100, 12345, true, -12345};
      for (Game* game : {&plain.game, &split.game}) {
        StepScreenLayer(*game);
        AdvancePicture(*game, game->picture, frame);
        DrawScreenLayer(*game);
      }
      const std::vector<DrawCall>& before = plain.graphics.calls;
      const std::vector<DrawCall>& after = split.graphics.calls;
      // The notice has to add sprites for the test to mean anything. It also keeps after[first]
      // within range in the search below.
      ASSERT_GT(after.size(), before.size());
      std::size_t first = 0;
      while (first < before.size() && SameCall(before[first], after[first])) ++first;
      // The notice's sprites are expected as one unbroken run. If before is A B C and after is A B
      // x y C, first is 2 and added is 2, and the loop below checks that before[2] equals
      // after[4].
      const std::size_t added = after.size() - before.size();
      for (std::size_t i = first; i < before.size(); ++i) ASSERT_TRUE(SameCall(before[i], after[i + added]));
      const float frameArea = static_cast<float>(frame.width) * static_cast<float>(frame.height);
      for (std::size_t i = first; i < first + added; ++i) {
        const Box mine = BoxOf(after[i]);
        for (const DrawCall& other : before) {
          // BoxOf reads the sprite transform, which places only calls of the sprite kind.
          if (other.kind != DrawCall::Kind::Sprite) continue;
          const Box theirs = BoxOf(other);
          // Sheets and streaks across the whole frame lie under everything.
          if ((theirs.right - theirs.left) * (theirs.bottom - theirs.top) >= 0.5f * frameArea) continue;
          EXPECT_FALSE(Overlap(mine, theirs))
              << frame.width << "x" << frame.height << (watching ? " watching" : "") << ": texture "
              << other.texture << " at " << theirs.left << "," << theirs.top;
        }
      }
    }
  }
}

}  // namespace
