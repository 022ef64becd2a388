/*
 * Covers the short messages laid over the screen: how long they last, what they say and where they
 * stand. ShowNotice sets the text and a frame count, each stepped frame lowers the count, and the
 * tests read the message back from the recorded draw calls. The screenshot wording is checked
 * without a game, and the place on screen by calling DrawNotice directly.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/screenshot.h"
#include "flow/notice.h"
#include "tests/flow_fixture.h"
#include "tests/support/drawn_text.h"

namespace {

// Tags the letter sprites, so that they can be told from the rest of a frame's draw calls.
constexpr TextureId kLetters = 900;

struct NoticeGame : FlowGame {
  NoticeGame() {
    game.panelTextures.lettersTexture = kLetters;
    game.flow.fadeInDone = true;
  }
  // The notice's text as the next frame draws it.
  std::string FrameText() {
    // Earlier draws are dropped first, so the text is this one frame's. Line breaks come back as
    // "|" and spaces vanish, hence "Hello|there" and "Ghostoff".
    graphics.ClearCalls();
    StepFrame();
    return DrawnText(graphics, kLetters);
  }
};

TEST(FlowNotice, ShowsForItsStepsThenGoes) {
  NoticeGame flow;
  ShowNotice(flow.game, "Hello\nthere");
  // Reading the text steps a frame. Were kNoticeFrames 3, steps 1 and 2 would show it and the read
  // after the loop, step 3, would not.
  for (int step = 1; step < kNoticeFrames; ++step) {
    ASSERT_NE(flow.FrameText().find("Hello|there"), std::string::npos) << "step " << step;
  }
  EXPECT_EQ(flow.FrameText().find("Hello"), std::string::npos);
  // A second notice starts its time afresh.
  ShowNotice(flow.game, "Again");
  EXPECT_EQ(flow.game.notice.framesLeft, kNoticeFrames);
}

TEST(FlowNotice, CountsDownUnderAnOpenPanel) {
  NoticeGame flow;
  ShowNotice(flow.game, "Saved");
  flow.game.panels.open = Panel::QuitQuestion;
  for (int step = 0; step < kNoticeFrames; ++step) flow.StepFrame();
  EXPECT_EQ(flow.game.notice.framesLeft, 0);
}

TEST(FlowNotice, GSaysWhetherTheGhostIsOnOrOff) {
  NoticeGame flow;
  Game& game = flow.game;
  game.flow.gameState = GameState::StageSelect;
  const bool shownBefore = game.ghost.shown;
  flow.system.SetKey(Key::G, true);
  EXPECT_NE(flow.FrameText().find(shownBefore ? "Ghostoff" : "Ghoston"), std::string::npos);
  flow.system.SetKey(Key::G, false);
  flow.StepFrame();
  // The frame with G up makes this a second press rather than one long hold.
  flow.system.SetKey(Key::G, true);
  EXPECT_NE(flow.FrameText().find(shownBefore ? "Ghoston" : "Ghostoff"), std::string::npos);
  EXPECT_EQ(game.ghost.shown, shownBefore);
}

TEST(FlowNotice, ScreenshotNoticeNamesTheFileWithHomeAsTilde) {
  struct Case {
    const char* path;
    const char* home;
    const char* expected;
  };
  // The folder and the file name get a line each, split after the last slash; an empty path means
  // that the shot failed.
  const Case cases[] = {
      {"/home/ann/Pictures/QUINDLE/quindle-2026-01-02_03-04-05.png", "/home/ann",
       "Screenshot saved:\n~/Pictures/QUINDLE/\nquindle-2026-01-02_03-04-05.png"},
      // A folder that only starts like the home folder is not under it.
      {"/home/anna/shots/quindle-x.png", "/home/ann", "Screenshot saved:\n/home/anna/shots/\nquindle-x.png"},
      {"/tmp/quindle-x.png", "", "Screenshot saved:\n/tmp/\nquindle-x.png"},
      {"", "/home/ann", "Screenshot failed"},
  };
  for (const Case& c : cases) EXPECT_EQ(ScreenshotNotice(c.path, c.home), c.expected) << c.path;
}

}  // namespace

// A notice in play stands clear of the START and GOAL banners while one shows.
TEST(FlowNotice, StandsBelowABannerWhileOneShows) {
  constexpr float kBannerBottom = 50.0f + 64.0f;
  // An alpha of -1 stands for no banner.
  const struct {
    std::int32_t start, goal;
    bool below;
  } cases[] = {{-1, -1, false}, {200, -1, true}, {-1, 30, true}};
  for (const auto& c : cases) {
    NoticeGame flow;
    ShowNotice(flow.game, "Screenshot saved:\n~/Pictures/QUINDLE/\nquindle-2026-12-19_23-16-56.png");
    flow.game.picture.screenState = GameState::Playing;
    flow.game.picture.startBannerAlpha = c.start;
    flow.game.picture.goalBannerAlpha = c.goal;
    flow.graphics.ClearCalls();
    // Drawn without stepping a frame, so the banner alphas are still those set above.
    DrawNotice(flow.game);
    const std::vector<DrawCall> letters = flow.Sprites(kLetters);
    // With no letters the loop below would pass without checking anything.
    ASSERT_FALSE(letters.empty());
    for (const DrawCall& letter : letters) {
      if (c.below) {
        EXPECT_GE(SpriteY(letter), kBannerBottom) << c.start << " " << c.goal;
      } else {
        EXPECT_LT(SpriteY(letter), 50.0f);
      }
    }
  }
}
