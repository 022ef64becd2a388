/*
 * Steps and draws the stage's pick-ups and the rings around the ball stands. StepItems records the
 * ring angle before it turns, and DrawItems makes the same turns again from the picture's angle,
 * one per present stand. The two loops must therefore count stands alike.
 */
#include "flow/item_scene.h"

#include "stage/shadow_scale.h"

namespace {

constexpr float kStandEffectDrop = 0.5f;  // the ring sits just below the ball

// Adds one degree and goes back to 0 once past 360: 359 gives 360, and 360 gives 0.
float TurnStandEffect(float angle) {
  angle += 1.0f;
  return angle > 360.0f ? 0.0f : angle;
}

template <std::size_t N>
void AdvanceShadowSizes(Item (&items)[N]) {
  for (Item& item : items) {
    // An item that is not present keeps its last size.
    if (item.state == ItemState::Present) item.shadowScale = ShadowScaleFor(item.groundDistance);
  }
}

void DrawAtPosition(const Game& game, const Item& item, const MeshModel& mesh) {
  GraphicsDevice& device = game.Graphics();
  device.SetLighting(true);
  device.SetTexture(kNoTexture);
  device.SetTransform(TransformKind::World, MatrixTranslation(item.position));
  DrawMeshModel(device, mesh);
}

// One pass draws the ring at each stand that is not absent. DrawItems makes a pass for every
// present stand, so with two present stands each ring is drawn twice, one degree apart.
void DrawStandEffects(const Game& game, float angle) {
  GraphicsDevice& device = game.Graphics();
  device.SetZWriteEnable(false);
  // The rings add their light to what is behind them. Both this blend and the depth writes are put
  // back after the loop, for the drawing that follows.
  device.SetDestBlend(Blend::One);
  device.SetTexture(kNoTexture);
  const Matrix spin = MatrixRotationY(angle * kDegreesToRadians);
  for (const Item& stand : game.items.ballStands) {
    if (stand.state == ItemState::Absent) continue;
    const Vec3& p = stand.position;
    device.SetTransform(TransformKind::World,
                        spin * MatrixTranslation(p.x, p.y - kStandEffectDrop, p.z));
    DrawMeshModel(device, game.meshes.itemEffectMesh);
  }
  device.SetDestBlend(Blend::InvSrcAlpha);
  device.SetZWriteEnable(true);
}

template <std::size_t N>
void DrawPresent(const Game& game, const Item (&items)[N], const MeshModel& mesh) {
  for (const Item& item : items) {
    if (item.state == ItemState::Present) DrawAtPosition(game, item, mesh);
  }
}

}  // namespace

void StepItems(Game& game) {
  ItemSet& items = game.items;
  AdvanceShadowSizes(items.miniBalls);
  AdvanceShadowSizes(items.pins);
  AdvanceShadowSizes(items.knives);
  AdvanceShadowSizes(items.ballStands);
  // Must come before the turns. From 10 degrees with two present stands, 10 is handed on and 12 is
  // kept; drawing from 10 then makes its passes at 11 and 12.
  game.shown.standEffectAngle = items.standEffectAngle;
  for (const Item& stand : items.ballStands) {
    if (stand.state == ItemState::Present) items.standEffectAngle = TurnStandEffect(items.standEffectAngle);
  }
}

void DrawItems(const Game& game) {
  const ItemSet& items = game.items;
  DrawPresent(game, items.miniBalls, game.meshes.miniBallMesh);
  DrawPresent(game, items.pins, game.meshes.pinMesh);
  DrawPresent(game, items.knives, game.meshes.knifeMesh);
  // An empty model for a stand whose kind is no ball, so ballMesh is not indexed with such a kind.
  static const MeshModel kNoBall;
  float angle = game.picture.standEffectAngle;
  for (const Item& stand : items.ballStands) {
    if (stand.state != ItemState::Present) continue;
    DrawAtPosition(game, stand, IsBallKind(stand.kind) ? game.player.ballMesh[IndexOf(stand.kind)] : kNoBall);
    angle = TurnStandEffect(angle);
    DrawStandEffects(game, angle);
  }
}
