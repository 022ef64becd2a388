/*
 * Runs ItemsFrame on a headless game and inspects the draw calls it leaves behind: which pickups
 * and ball stands are drawn, where, and with what render states. The fixture gives each model a
 * fake mesh, so DrawsOf can pick out the draws of one model. The later tests read back values the
 * frame updates in the item set, namely the angle of the stand effect and the shadow scales.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "flow/item_scene.h"
#include "tests/stage_fake_mesh.h"
#include "tests/support/frame_parts.h"
#include "tests/support/headless_game.h"

namespace {

struct ItemDrawFixture : testing::Test {
  ItemDrawFixture() {
    MeshSet& meshes = h.game.meshes;
    GiveFakeMesh(h.graphics, meshes.miniBallMesh);
    GiveFakeMesh(h.graphics, meshes.pinMesh);
    GiveFakeMesh(h.graphics, meshes.knifeMesh);
    GiveFakeMesh(h.graphics, meshes.itemEffectMesh);
    for (MeshModel& ball : h.game.player.ballMesh) GiveFakeMesh(h.graphics, ball);
  }

  // Takes the kind as a number so that loops can pass values such as i % 4.
  void PlaceStand(int slot, int kind, const Vec3& position) {
    PlaceStand(slot, static_cast<BallKind>(kind), position);
  }
  void PlaceStand(int slot, BallKind kind, const Vec3& position) {
    Item& stand = h.game.items.ballStands[slot];
    stand.state = ItemState::Present;
    stand.kind = kind;
    stand.position = position;
  }

  HeadlessGame h;
};

TEST_F(ItemDrawFixture, OnlyPresentPickupsAreDrawnWhereTheyStand) {
  ItemSet& items = h.game.items;
  // Starts the slot from a default item, so just the state and position set here matter.
  items.miniBalls[7] = Item{};
  items.miniBalls[7].state = ItemState::Present;
  items.miniBalls[7].position = Vec3{1, 2, 3};
  items.miniBalls[8].state = ItemState::Taken;
  items.pins[0].state = ItemState::Taken;
  items.knives[6].state = ItemState::Present;
  items.knives[6].position = Vec3{-4, 5, -6};
  ItemsFrame(h.game);

  const std::vector<DrawCall> balls = DrawsOf(h.graphics, h.game.meshes.miniBallMesh);
  ASSERT_EQ(balls.size(), 1u);
  EXPECT_FLOAT_EQ(TranslationOf(balls[0].world).z, 3.0f);
  EXPECT_TRUE(balls[0].states.lighting);
  EXPECT_TRUE(DrawsOf(h.graphics, h.game.meshes.pinMesh).empty());
  const std::vector<DrawCall> knives = DrawsOf(h.graphics, h.game.meshes.knifeMesh);
  ASSERT_EQ(knives.size(), 1u);
  EXPECT_FLOAT_EQ(TranslationOf(knives[0].world).x, -4.0f);
}

// Each stand drawn advances the angle by one degree and then draws the ring at all the stands, so
// n stands give n * n rings: 25 for five.
TEST_F(ItemDrawFixture, StandEffectDrawnAtEveryStandOncePerStandDrawn) {
  for (const int stands : {1, 5}) {
    SCOPED_TRACE(stands);
    for (int i = 0; i < stands; ++i) PlaceStand(i, i % 4, Vec3{10.0f * i, 4, 0});
    // Stands from the previous round remain placed, so the angle and the recorded calls are reset
    // to count this round alone.
    h.game.items.standEffectAngle = 0.0f;
    h.graphics.ClearCalls();
    ItemsFrame(h.game);

    for (int kind = 0; kind < 4; ++kind) {
      // Counts the i below stands with i % 4 == kind. For five stands, kind 0 gives (5 - 0 + 3) /
      // 4 = 2 and kind 1 gives 7 / 4 = 1; for one stand, kind 3 gives 1 / 4 = 0.
      const size_t expected = static_cast<size_t>((stands - kind + 3) / 4);
      EXPECT_EQ(DrawsOf(h.graphics, h.game.player.ballMesh[kind]).size(), expected);
    }
    const std::vector<DrawCall> effects = DrawsOf(h.graphics, h.game.meshes.itemEffectMesh);
    ASSERT_EQ(effects.size(), static_cast<size_t>(stands * stands));
    EXPECT_FLOAT_EQ(h.game.items.standEffectAngle, static_cast<float>(stands));
    for (size_t e = 0; e < effects.size(); ++e) {
      // With five stands, draw 7 is run 1 at stand 2: x is 20 and the ring is turned by 2 degrees.
      // Its height is 3.5, half a unit below the stand's 4.
      const int run = static_cast<int>(e) / stands;
      const int at = static_cast<int>(e) % stands;
      const Vec3 t = TranslationOf(effects[e].world);
      EXPECT_FLOAT_EQ(t.x, 10.0f * at);
      EXPECT_FLOAT_EQ(t.y, 3.5f);
      // The run for the n-th stand drawn spins the ring n degrees.
      const float angle = static_cast<float>(run + 1) * kDegreesToRadians;
      EXPECT_NEAR(effects[e].world.m[0][0], std::cos(angle), 1e-5f);
      EXPECT_NEAR(effects[e].world.m[2][0], std::sin(angle), 1e-5f);
      EXPECT_FALSE(effects[e].states.zWriteEnable);
      EXPECT_EQ(effects[e].states.destBlend, Blend::One);
    }
    // The rings add their colour and leave depth unwritten; both states must be put back for
    // whatever is drawn next.
    const RenderStates after = h.graphics.CurrentRenderStates();
    EXPECT_TRUE(after.zWriteEnable);
    EXPECT_EQ(after.destBlend, Blend::InvSrcAlpha);
  }
}

// 360 itself is kept for a frame; the step after it gives 0, not 1.
TEST_F(ItemDrawFixture, StandEffectAngleWrapsPast360) {
  PlaceStand(0, 2, Vec3{});
  h.game.items.standEffectAngle = 359.0f;
  ItemsFrame(h.game);
  EXPECT_FLOAT_EQ(h.game.items.standEffectAngle, 360.0f);
  ItemsFrame(h.game);
  EXPECT_FLOAT_EQ(h.game.items.standEffectAngle, 0.0f);
}

// The scale falls by a tenth per unit of distance and stops at 0.2: distance 3 gives 1 - 0.3 =
// 0.7, and 8 just reaches the floor that 100 also gets. Pins and stands follow the same rule.
TEST_F(ItemDrawFixture, ShadowScaleFollowsTheGroundDistance) {
  struct Case {
    float groundDistance;
    float scale;
  };
  for (const Case c : {Case{0, 1.0f}, Case{3, 0.7f}, Case{8, 0.2f}, Case{100, 0.2f}}) {
    SCOPED_TRACE(c.groundDistance);
    ItemSet& items = h.game.items;
    items.pins[4].state = ItemState::Present;
    items.pins[4].groundDistance = c.groundDistance;
    PlaceStand(0, 1, Vec3{});
    items.ballStands[0].groundDistance = c.groundDistance;
    ItemsFrame(h.game);
    EXPECT_NEAR(items.pins[4].shadowScale, c.scale, 1e-5f);
    EXPECT_NEAR(items.ballStands[0].shadowScale, c.scale, 1e-5f);
  }
}

}  // namespace
