/*
 * Exercises the stage-select row, the chosen stage and the backdrop on a headless game whose
 * graphics record each draw. Tests hold keys, run whole frames through the fixture, then compare
 * the scenery state with the recorded draw calls; the backdrop test calls its drawing directly.
 * The row scrolls 2 units a frame with stages 150 units apart, so a slide lasts 75 frames, and the
 * selected stage changes only as the slide ends. What is drawn trails the stepped state by one
 * step.
 */
#include <gtest/gtest.h>

#include <vector>

#include "flow/frame_driver.h"
#include "flow/input.h"
#include "flow/stage_scenery.h"
#include "tests/stage_fake_mesh.h"
#include "tests/support/headless_game.h"

namespace {

// Gives fake meshes to the models these tests look for, so that their draws can be told apart by
// mesh, and starts at stage select with no key held.
struct SceneryFixture : testing::Test {
  SceneryFixture() {
    MeshSet& m = h.game.meshes;
    for (MeshModel* model : {&m.houseMesh, &m.skyMesh, &m.firstStageSkyMesh, &m.secondStageSkyMesh}) {
      GiveFakeMesh(h.graphics, *model);
    }
    for (int k = 0; k < 3; ++k) {
      GiveFakeMesh(h.graphics, m.selectStageMesh[k]);
      GiveFakeMesh(h.graphics, m.selectStageUntexturedMesh[k]);
      GiveFakeMesh(h.graphics, m.stageMesh[k]);
      GiveFakeMesh(h.graphics, m.stageUntexturedMesh[k]);
    }
    h.game.flow.gameState = GameState::StageSelect;
  }

  // One frame of the scene as the frame driver runs it: input, step, picture, draw.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      Game& game = h.game;
      game.input = SampleInput(h.system, game.input);
      game.shown.sceneState = game.flow.gameState;
      // The row is stepped in these two states only, so in the others a held arrow key cannot
      // start a slide through this helper.
      if (game.flow.gameState == GameState::StageSelect || game.flow.gameState == GameState::StageIntro) {
        StepSelectRow(game);
      }
      AdvancePicture(game, game.picture);
      DrawStageScenery(game);
    }
  }

  void Hold(Key key, bool down) { h.system.SetKey(key, down); }

  HeadlessGame h;
  // Must stay declared after h: members are initialised in declaration order, and this refers into
  // the game that h owns.
  SceneryState& scenery = h.game.scenery;
};

TEST_F(SceneryFixture, RightSlidesOneStagePer75Frames) {
  Hold(Key::Right, true);
  Frames(1);
  EXPECT_EQ(scenery.selectScroll, 2);
  EXPECT_EQ(scenery.selectSlide, SelectSlide::ToNext);
  EXPECT_EQ(scenery.selectedStage, 0);
  // Brings the slide to 74 frames and a scroll of 148, one step short of the next stage at 150.
  Frames(73);
  EXPECT_EQ(scenery.selectedStage, 0);  // changes when the slide ends
  Frames(1);
  EXPECT_EQ(scenery.selectedStage, 1);
  EXPECT_EQ(scenery.selectSlide, SelectSlide::AtRest);
  EXPECT_EQ(scenery.selectScroll, 150);
  // Right is still held, so the second slide starts on the very next frame and takes the scroll
  // from 150 to 300.
  Frames(75);
  EXPECT_EQ(scenery.selectedStage, 2);
  Frames(10);  // no slide past the last stage
  EXPECT_EQ(scenery.selectedStage, 2);
  EXPECT_EQ(scenery.selectSlide, SelectSlide::AtRest);
  EXPECT_EQ(scenery.selectScroll, 300);
}

TEST_F(SceneryFixture, SlideStartRules) {
  struct Case {
    const char* name;
    int stage;
    bool left;
    bool right;
    SelectSlide slide;
  };
  using enum SelectSlide;
  // With both keys held Right wins, except at the last stage, where only Left has somewhere to go.
  const Case cases[] = {
      {"LeftAtFirst", 0, true, false, AtRest},   {"RightAtLast", 2, false, true, AtRest},
      {"BothRightWins", 1, true, true, ToNext},  {"LeftFromMiddle", 1, true, false, ToPrevious},
      {"BothAtLastLeft", 2, true, true, ToPrevious}, {"Neither", 1, false, false, AtRest},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scenery.selectedStage = c.stage;
    scenery.selectScroll = 150 * c.stage;
    scenery.selectSlide = SelectSlide::AtRest;
    Hold(Key::Left, c.left);
    Hold(Key::Right, c.right);
    Frames(1);
    EXPECT_EQ(scenery.selectSlide, c.slide);
    const int step = c.slide == ToNext ? 2 : c.slide == ToPrevious ? -2 : 0;
    EXPECT_EQ(scenery.selectScroll, 150 * c.stage + step);
  }
}

TEST_F(SceneryFixture, SlideCannotBeReversedHalfway) {
  Hold(Key::Right, true);
  Frames(1);
  Hold(Key::Right, false);
  Hold(Key::Left, true);
  // With the first frame this makes 75, just enough to reach 150. One frame more would let the
  // held Left start a slide back.
  Frames(74);
  EXPECT_EQ(scenery.selectedStage, 1);
  EXPECT_EQ(scenery.selectScroll, 150);
}

TEST_F(SceneryFixture, RowDrawnWithTheScrollAndSpinOfBeforeTheStep) {
  scenery.selectSpin = 360.0f;
  scenery.selectScroll = 0;
  Hold(Key::Right, true);
  Frames(1);
  EXPECT_FLOAT_EQ(scenery.selectSpin, 0.0f);  // 360.5 is past 360
  const MeshSet& m = h.game.meshes;
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    const std::vector<DrawCall> textured = DrawsOf(h.graphics, m.selectStageMesh[k]);
    const std::vector<DrawCall> plain = DrawsOf(h.graphics, m.selectStageUntexturedMesh[k]);
    ASSERT_EQ(textured.size(), 1u);
    ASSERT_EQ(plain.size(), 1u);
    const Matrix& world = textured[0].world;
    // The step has already moved the scroll to 2, but the row is still placed by the old value of
    // 0, so stage k stands at 150 * k.
    EXPECT_FLOAT_EQ(TranslationOf(world).x, 150.0f * k);
    EXPECT_FLOAT_EQ(TranslationOf(world).y, 15.0f);
    EXPECT_NEAR(world.m[0][0], 7.0f, 1e-4f);  // scale 7, a whole turn
    EXPECT_NEAR(world.m[0][2], 0.0f, 1e-4f);
    EXPECT_EQ(textured[0].states.cullMode, Cull::CounterClockwise);
    EXPECT_FLOAT_EQ(plain[0].world.m[3][0], world.m[3][0]);
  }
  // The culling set for the row must be put back afterwards, or it would carry over into later
  // draws.
  EXPECT_EQ(h.graphics.CurrentRenderStates().cullMode, Cull::None);

  h.graphics.ClearCalls();
  Frames(1);
  // Drawn with the scroll of 2 left by the first frame: 150 - 2 = 148, although this frame has
  // stepped the scroll on to 4.
  EXPECT_FLOAT_EQ(TranslationOf(DrawsOf(h.graphics, m.selectStageMesh[1])[0].world).x, 148.0f);
  EXPECT_FLOAT_EQ(scenery.selectSpin, 0.5f);
}

TEST_F(SceneryFixture, SpinReturnsToZeroEvery721Frames) {
  // At half a degree a frame, 720 frames give exactly 360, which is kept; only the next step, to
  // 360.5, goes past it and resets the spin.
  Frames(720);
  EXPECT_FLOAT_EQ(scenery.selectSpin, 360.0f);
  Frames(1);
  EXPECT_FLOAT_EQ(scenery.selectSpin, 0.0f);
}

TEST_F(SceneryFixture, PlayDrawsTheChosenStageAndNoSlide) {
  h.game.flow.gameState = GameState::Playing;
  scenery.selectedStage = 1;
  Hold(Key::Left, true);
  Frames(1);
  EXPECT_EQ(scenery.selectSlide, SelectSlide::AtRest);
  const MeshSet& m = h.game.meshes;
  ASSERT_EQ(DrawsOf(h.graphics, m.stageMesh[1]).size(), 1u);
  // The stage in play is drawn at its own size, not at the scale of 7 used in the row.
  EXPECT_FLOAT_EQ(DrawsOf(h.graphics, m.stageMesh[1])[0].world.m[0][0], 1.0f);
  ASSERT_EQ(DrawsOf(h.graphics, m.stageUntexturedMesh[1]).size(), 1u);
  EXPECT_TRUE(DrawsOf(h.graphics, m.stageMesh[0]).empty());
  EXPECT_TRUE(DrawsOf(h.graphics, m.selectStageMesh[1]).empty());
}

TEST_F(SceneryFixture, BackdropPerState) {
  struct Case {
    GameState state;
    int stage;
    MeshModel MeshSet::*mesh;
    float scale;
  };
  // Stages 0 and 1 have skies of their own once play begins. Stage 2 keeps the shared sky but at
  // scale 3, while select and intro show it at 2 whatever the stage.
  const Case cases[] = {
      {GameState::Title, 2, &MeshSet::houseMesh, 2},      {GameState::TitleFadeOut, 0, &MeshSet::houseMesh, 2},
      {GameState::StageSelect, 2, &MeshSet::skyMesh, 2},  {GameState::StageIntro, 1, &MeshSet::skyMesh, 2},
      {GameState::Playing, 0, &MeshSet::firstStageSkyMesh, 2},     {GameState::Goal, 1, &MeshSet::secondStageSkyMesh, 2},
      {GameState::Result, 2, &MeshSet::skyMesh, 3},       {GameState::Playing, 2, &MeshSet::skyMesh, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "state " << c.state << " stage " << c.stage);
    h.game.flow.gameState = c.state;
    // No picture is advanced here, so its state is set by hand to agree with the game's.
    h.game.picture.sceneState = c.state;
    scenery.selectedStage = c.stage;
    h.graphics.ClearCalls();
    DrawBackdrop(h.game);
    ASSERT_EQ(h.graphics.calls.size(), 1u);
    const DrawCall& call = h.graphics.calls[0];
    EXPECT_EQ(call.mesh, (h.game.meshes.*c.mesh).mesh);
    EXPECT_FLOAT_EQ(call.world.m[0][0], c.scale);
    EXPECT_FLOAT_EQ(call.world.m[2][2], c.scale);
    EXPECT_TRUE(call.states.lighting);
  }
}

}  // namespace
