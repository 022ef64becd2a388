/*
 * Draws the items of a stage that are present: mini balls, pins, knives and ball stands, the
 * stands with spinning rings. Each kind goes through DrawAtPosition, which also stores the world
 * matrix and shadow scale back into the item, so drawing changes game state.
 */
#include "stage/item_draw.h"

#include "stage/shadow_scale.h"

namespace {

constexpr float kStandEffectDrop = 0.5f;  // the ring sits just below the ball

void DrawAtPosition(Game& game, Item& item, const MeshModel& mesh) {
  GraphicsDevice& device = game.Graphics();
  device.SetLighting(true);
  device.SetTexture(kNoTexture);
  item.world = MatrixTranslation(item.position);
  device.SetTransform(TransformKind::World, item.world);
  DrawMeshModel(device, mesh);
  // Taken from groundDistance as it stands now, so that distance has to be up to date before the
  // item is drawn.
  item.shadowScale = ShadowScaleFor(item.groundDistance);
}

void DrawStandEffects(Game& game) {
  GraphicsDevice& device = game.Graphics();
  ItemSet& items = game.items;
  device.SetZWriteEnable(false);
  // Keeps what is already on screen at full strength, so the ring brightens it; with depth writes
  // off, the ring cannot hide what is drawn after it.
  device.SetDestBlend(Blend::One);
  device.SetTexture(kNoTexture);
  items.standEffectAngle += 1.0f;
  if (items.standEffectAngle > 360.0f) items.standEffectAngle = 0.0f;
  const Matrix spin = MatrixRotationY(items.standEffectAngle * kDegreesToRadians);
  for (const Item& stand : items.ballStands) {
    if (stand.state == ItemAbsent) continue;
    const Vec3& p = stand.position;
    // The spin comes before the move, so the ring turns about its own axis instead of circling the
    // world's origin.
    device.SetTransform(TransformKind::World,
                        spin * MatrixTranslation(p.x, p.y - kStandEffectDrop, p.z));
    DrawMeshModel(device, game.meshes.itemEffectMesh);
  }
  // Puts back the blend and depth writes that later drawing goes on with.
  device.SetDestBlend(Blend::InvSrcAlpha);
  device.SetZWriteEnable(true);
}

}  // namespace

void DrawMiniBall(Game& game, int slot) {
  DrawAtPosition(game, game.items.miniBalls[slot], game.meshes.miniBallMesh);
}

void DrawPin(Game& game, int slot) {
  DrawAtPosition(game, game.items.pins[slot], game.meshes.pinMesh);
}

void DrawKnife(Game& game, int slot) {
  DrawAtPosition(game, game.items.knives[slot], game.meshes.knifeMesh);
}

void DrawBallStand(Game& game, int slot) {
  Item& stand = game.items.ballStands[slot];
  static const MeshModel kNoBall;
  // The kind is checked before it is used as an index. A kind of 7, for example, draws the empty
  // mesh, while the stand still gets its matrix and shadow scale.
  DrawAtPosition(game, stand, IsBallKind(stand.kind) ? game.player.ballMesh[stand.kind] : kNoBall);
  DrawStandEffects(game);
}

// Goes through every slot up to capacity, because present items need not be next to each other.
void DrawItems(Game& game) {
  const ItemSet& items = game.items;
  for (int i = 0; i < kMiniBallCapacity; ++i) {
    if (items.miniBalls[i].state == ItemPresent) DrawMiniBall(game, i);
  }
  for (int i = 0; i < kPinCapacity; ++i) {
    if (items.pins[i].state == ItemPresent) DrawPin(game, i);
  }
  for (int i = 0; i < kKnifeCapacity; ++i) {
    if (items.knives[i].state == ItemPresent) DrawKnife(game, i);
  }
  for (int i = 0; i < kBallStandCapacity; ++i) {
    if (items.ballStands[i].state == ItemPresent) DrawBallStand(game, i);
  }
}
