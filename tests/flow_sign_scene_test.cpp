/*
 * Draws signs, shadows, pick-up glows and the audience in a headless game and checks the recorded
 * quads. The fixture gives each kind of picture its own texture id, and QuadsWith picks the quads
 * out by that id. Recorded calls pile up until ClearCalls, so tests that draw repeatedly clear
 * them before each frame they examine. Item shadows depend on two passes in order: ItemsFrame sets
 * their size, and SignsFrame draws them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "flow/item_scene.h"
#include "flow/sign_scene.h"
#include "stage/sign_table.h"
#include "tests/stage_fake_mesh.h"
#include "tests/support/frame_parts.h"
#include "tests/support/headless_game.h"

namespace {

constexpr TextureId kBanner = 30;
constexpr TextureId kArrow = 31;
constexpr TextureId kShadow = 32;
constexpr TextureId kHuman = 33;
constexpr TextureId kGlow[3] = {40, 41, 42};

struct SignsFixture : testing::Test {
  SignsFixture() {
    WorldTextures& t = h.game.worldTextures;
    t.startSignTexture = kBanner;
    t.arrowSignTexture = kArrow;
    t.shadowTexture = kShadow;
    t.audienceTexture = kHuman;
    for (int i = 0; i < 3; ++i) t.itemEffectTexture[i] = kGlow[i];
    // With identity headings the billboards are not turned, so the other tests can read sizes and
    // positions directly. The billboard test replaces one entry.
    for (Matrix& m : h.game.playerExtras.headingHistory) m = MatrixIdentity();
  }

  // The quads are copied in drawing order, so the result stays valid after ClearCalls.
  std::vector<DrawCall> QuadsWith(TextureId texture) const {
    std::vector<DrawCall> quads;
    for (const DrawCall& call : h.graphics.calls) {
      if (call.kind == DrawCall::Kind::Quad && call.texture == texture) quads.push_back(call);
    }
    return quads;
  }

  HeadlessGame h;
};

// Measured on the quad's own corners, before its world matrix is applied.
float HalfWidth(const DrawCall& quad) { return (quad.quad[1].x - quad.quad[0].x) / 2.0f; }

// The glow's half width grows by 1 a frame, from 2.5 on frame 0 to 11.5 on frame 9. On frame 9 the
// glow is still drawn, but the ball's state already turns to Absent in that same call, so frame 10
// draws nothing.
TEST_F(SignsFixture, TakenPickupBurstsForTenFramesThenIsGone) {
  Item& ball = h.game.items.miniBalls[3];
  ball.state = ItemState::Taken;
  ball.position = Vec3{5, 6, 7};
  for (int frame = 0; frame < 11; ++frame) {
    SCOPED_TRACE(frame);
    h.graphics.ClearCalls();
    SignsFrame(h.game);
    const std::vector<DrawCall> glows = QuadsWith(kGlow[0]);
    if (frame == 10) {
      EXPECT_TRUE(glows.empty());
      continue;
    }
    ASSERT_EQ(glows.size(), 1u);
    EXPECT_FLOAT_EQ(HalfWidth(glows[0]), 2.5f + static_cast<float>(frame));
    EXPECT_FLOAT_EQ(TranslationOf(glows[0].world).y, 6.0f);
    // A destination factor of One adds the glow to what is behind it, and with depth writes off
    // the glow cannot hide anything drawn later.
    EXPECT_EQ(glows[0].states.destBlend, Blend::One);
    EXPECT_FALSE(glows[0].states.zWriteEnable);
    EXPECT_EQ(ball.state, frame == 9 ? ItemState::Absent : ItemState::Taken);
  }
  // The pass must put its states back: additive blending or disabled depth writes left on would
  // carry over into whatever is drawn next.
  const RenderStates after = h.graphics.CurrentRenderStates();
  EXPECT_EQ(after.destBlend, Blend::InvSrcAlpha);
  EXPECT_TRUE(after.zWriteEnable);
  EXPECT_EQ(after.cullMode, Cull::None);
}

// The sizes follow 1 - distance / 10 with a floor of 0.2. At 5 that gives 0.5, at 8 it just meets
// the floor, and at 30 the floor replaces what would be -2.
TEST_F(SignsFixture, ShadowShrinksWithHeightAndOnlyPresentItemsCastOne) {
  struct Case {
    float groundDistance;
    float halfSize;
  };
  for (const Case c : {Case{0, 1.0f}, Case{5, 0.5f}, Case{8, 0.2f}, Case{30, 0.2f}}) {
    SCOPED_TRACE(c.groundDistance);
    ItemSet& items = h.game.items;
    items.knives[2].state = ItemState::Present;
    items.knives[2].position = Vec3{10, 20, 30};
    items.knives[2].groundDistance = c.groundDistance;
    items.pins[0].state = ItemState::Taken;
    // Given a size although the pin is taken, so a missing shadow is due to the item's state and
    // not to a zero scale. The same goes for the absent ball stand.
    items.pins[0].shadowScale = 0.7f;
    items.ballStands[4].state = ItemState::Absent;
    items.ballStands[4].shadowScale = 0.9f;
    ItemsFrame(h.game);  // sizes the shadows for the next frame
    h.graphics.ClearCalls();
    SignsFrame(h.game);
    const std::vector<DrawCall> shadows = QuadsWith(kShadow);
    ASSERT_EQ(shadows.size(), 2u);  // the player's, then the knife's
    const DrawCall& knife = shadows[1];
    EXPECT_NEAR(HalfWidth(knife), c.halfSize, 1e-5f);
    // The shadow lies on the ground below the item, raised by 0.01 so that it does not fight the
    // floor for depth: at distance 5 its y is 20 - 5 + 0.01 = 15.01.
    EXPECT_NEAR(knife.quad[0].y, 20 - c.groundDistance + 0.01f, 1e-4f);
    EXPECT_FLOAT_EQ(knife.quad[0].z, 30 + c.halfSize);
    EXPECT_EQ(knife.quad[0].color, 0xc8ffffffu);
    EXPECT_EQ(knife.states.cullMode, Cull::None);
    // The player's shadow is drawn while culling is still on, the knife's after it has been
    // switched off.
    EXPECT_EQ(shadows[0].states.cullMode, Cull::CounterClockwise);
  }
}

TEST_F(SignsFixture, SignRowsPerStageDrawnOneSidedThenCullingOff) {
  struct Case {
    int stage;
    size_t banners;
    size_t arrows;
  };
  for (const Case c : {Case{0, 2, 3}, Case{1, 2, 0}, Case{2, 1, 6}}) {
    SCOPED_TRACE(c.stage);
    h.game.scenery.selectedStage = c.stage;
    // Ensures that something is drawn after the signs and the player's shadow, which the culling
    // check below needs.
    h.game.items.miniBalls[0].state = ItemState::Present;
    h.graphics.ClearCalls();
    SignsFrame(h.game);
    const std::vector<DrawCall> banners = QuadsWith(kBanner);
    const std::vector<DrawCall> arrows = QuadsWith(kArrow);
    EXPECT_EQ(banners.size(), c.banners);
    EXPECT_EQ(arrows.size(), c.arrows);

    const std::span<const SignRow> rows = SignRowsForStage(c.stage);
    ASSERT_EQ(rows.size(), c.banners + c.arrows);
    // Counts quads only, so it doubles as the row index. With 5 rows, quads 0 to 4 are the signs,
    // 5 is the player's shadow, and from 6 on culling must be off.
    size_t quad = 0;
    for (const DrawCall& call : h.graphics.calls) {
      if (call.kind != DrawCall::Kind::Quad) continue;
      if (quad < rows.size()) {
        const SignRow& row = rows[quad];
        EXPECT_EQ(call.texture, row.image == SignImage::StartBanner ? kBanner : kArrow);
        EXPECT_FLOAT_EQ(call.quad[2].x, row.corners[2].x);
        EXPECT_FLOAT_EQ(call.quad[3].z, row.corners[3].z);
        EXPECT_FLOAT_EQ(call.quad[1].u, 1.0f);
        EXPECT_FLOAT_EQ(call.quad[3].v, 1.0f);
        EXPECT_EQ(call.quad[0].color, 0xffffffffu);
        EXPECT_FALSE(call.states.lighting);
      }
      // Signs and the player's shadow are one-sided; nothing after them is.
      EXPECT_EQ(call.states.cullMode, quad <= rows.size() ? Cull::CounterClockwise : Cull::None);
      ++quad;
    }
    // Without a quad past the shadow, the check for culling switched off would never have run.
    EXPECT_GT(quad, rows.size() + 1);
  }
}

// By frame 15 the first three members are down by 0.75, 1.5 and 2.25, an average of 0.05, 0.1 and
// 0.15 a frame. By frame 30 the third is back at zero and the counter has wrapped to 0.
TEST_F(SignsFixture, AudienceBobsThroughAThirtyFrameCycle) {
  h.game.items.audiencePositions[2] = Vec3{4, 10, -3};
  for (int frame = 1; frame <= 30; ++frame) {
    h.graphics.ClearCalls();
    AudienceFrame(h.game);
    if (frame == 15) {
      EXPECT_NEAR(h.game.signs.audienceBob[2], -2.25f, 1e-5f);
      EXPECT_NEAR(h.game.signs.audienceBob[0], -0.75f, 1e-5f);
      EXPECT_NEAR(h.game.signs.audienceBob[1], -1.5f, 1e-5f);
      const std::vector<DrawCall> members = QuadsWith(kHuman);
      ASSERT_EQ(members.size(), static_cast<size_t>(kAudienceCount));
      EXPECT_NEAR(TranslationOf(members[2].world).y, 10 - 2.25f, 1e-5f);
      EXPECT_FLOAT_EQ(HalfWidth(members[2]), 3.0f);
      EXPECT_FALSE(members[2].states.zWriteEnable);
    }
  }
  EXPECT_EQ(h.game.signs.audienceBobCounter, 0);
  EXPECT_NEAR(h.game.signs.audienceBob[2], 0.0f, 1e-5f);
  EXPECT_TRUE(h.graphics.CurrentRenderStates().zWriteEnable);

  // Stops in mid-cycle, so that there are offsets to clear and a counter that is not zero.
  for (int frame = 0; frame < 20; ++frame) AudienceFrame(h.game);
  ClearAudienceBob(h.game);
  for (float bob : h.game.signs.audienceBob) EXPECT_EQ(bob, 0.0f);
  EXPECT_EQ(h.game.signs.audienceBobCounter, 20);  // the cycle runs on
}

// Entry 4 of the history decides the facing. Entry 0 is left at identity, so a billboard that used
// the newest heading would have its right edge at x = 3.5 instead of 1.
TEST_F(SignsFixture, BillboardsFaceTheHeadingFiveFramesBack) {
  h.game.playerExtras.headingHistory[4] = MatrixRotationY(90.0f * kDegreesToRadians);
  h.game.playerExtras.headingHistory[0] = MatrixIdentity();
  h.game.items.pins[1].state = ItemState::Present;
  h.game.items.pins[1].position = Vec3{1, 2, 3};
  SignsFrame(h.game);
  const std::vector<DrawCall> glows = QuadsWith(kGlow[1]);
  ASSERT_EQ(glows.size(), 1u);
  // The quad's right edge (+x) turned by 90 degrees points along -z.
  const Vec3 right = Vec3TransformCoord(Vec3{2.5f, 0, 0}, glows[0].world);
  EXPECT_NEAR(right.x, 1.0f, 1e-4f);
  EXPECT_NEAR(right.z, 3.0f - 2.5f, 1e-4f);
}

}  // namespace
