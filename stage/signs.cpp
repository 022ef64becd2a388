/*
 * Draws the signs, drop shadows, pick-up glows and audience, all through the one shared quad
 * game.signs.signQuad. Helpers rewrite its corners for each draw, while colour and texture
 * coordinates stay as last set. DrawSignsAndShadows is what sets the coordinates, so it has to
 * have run before DrawAudience. Drawing also advances state: a glow pass moves the bursts on and
 * frees finished slots, and an audience pass moves the bob on, so a second call in a frame would
 * double their speed.
 */
#include "stage/signs.h"

#include "stage/sign_table.h"

namespace {

constexpr std::uint32_t kWhite = 0xffffffffu;
constexpr std::uint32_t kShadowColor = 0xc8ffffffu;
constexpr float kShadowLift = 0.01f;  // just above the surface
constexpr float kGlowHalfSize = 2.5f;
constexpr float kBurstFrames = 10.0f;
constexpr float kAudienceHalfSize = 3.0f;
// The audience sinks while the counter is 0 to 14 and rises while it is 15 to 29. The halves must
// be equal, or the members would drift a little further with each cycle.
constexpr std::int32_t kBobCycle = 30;
constexpr std::int32_t kBobTurn = 15;

void SetQuadColor(SignVertex (&quad)[4], std::uint32_t color) {
  for (SignVertex& vertex : quad) vertex.color = color;
}

// Corner 0 is the image's top left, and the others follow clockwise round the image, matching the
// corner order of the sign table.
void SetQuadTexCoords(SignVertex (&quad)[4]) {
  constexpr float kU[4] = {0, 1, 1, 0};
  constexpr float kV[4] = {0, 0, 1, 1};
  for (int i = 0; i < 4; ++i) {
    quad[i].u = kU[i];
    quad[i].v = kV[i];
  }
}

void SetQuadCorners(SignVertex (&quad)[4], const Vec3 (&corners)[4]) {
  for (int i = 0; i < 4; ++i) {
    quad[i].x = corners[i].x;
    quad[i].y = corners[i].y;
    quad[i].z = corners[i].z;
  }
}

TextureId SignTexture(const WorldTextures& textures, SignImage image) {
  return image == SignImage::StartBanner ? textures.startYellowTexture : textures.upTexture;
}

void DrawSigns(Game& game) {
  GraphicsDevice& device = game.Graphics();
  // Needed because current starts out as StartBanner: a table that opens with a banner would
  // otherwise be drawn with whatever texture was set before.
  bool first = true;
  SignImage current = SignImage::StartBanner;
  for (const SignRow& row : SignRowsForStage(game.scenery.selectedStage)) {
    if (first || row.image != current) {
      device.SetTexture(SignTexture(game.worldTextures, row.image));
      current = row.image;
      first = false;
    }
    SetQuadCorners(game.signs.signQuad, row.corners);
    device.DrawQuadFan(game.signs.signQuad);
  }
}

// A flat square of half-size s lying just above the ground below the centre.
void DrawShadow(Game& game, const Vec3& centre, float groundDistance, float halfSize) {
  // The ground height is the centre less its distance to the ground: a centre at 12 with a
  // distance of 5 gives 7.01. Without the lift the shadow would fight the floor for the same
  // depth.
  const float g = centre.y - groundDistance + kShadowLift;
  const float s = halfSize;
  // The corners run clockwise seen from above, so the player's shadow still shows while back faces
  // are culled.
  const Vec3 corners[4] = {{centre.x - s, g, centre.z + s},
                           {centre.x + s, g, centre.z + s},
                           {centre.x + s, g, centre.z - s},
                           {centre.x - s, g, centre.z - s}};
  SignVertex (&quad)[4] = game.signs.signQuad;
  SetQuadCorners(quad, corners);
  SetQuadColor(quad, kShadowColor);
  game.Graphics().SetTexture(game.worldTextures.shadowTexture);
  game.Graphics().DrawQuadFan(quad);
}

void DrawItemShadows(Game& game, const Item* slots, int count) {
  GraphicsDevice& device = game.Graphics();
  for (int i = 0; i < count; ++i) {
    const Item& item = slots[i];
    if (item.state != ItemPresent) continue;
    device.SetLighting(false);
    device.SetTransform(TransformKind::World, game.signs.signWorld);
    // The scale serves directly as the half-size, so a scale of 1 makes a shadow 2 units wide.
    DrawShadow(game, item.position, item.groundDistance, item.shadowScale);
  }
}

// An upright square facing along the camera's heading.
void DrawBillboard(Game& game, const Vec3& point, float halfSize) {
  const float h = halfSize;
  const Vec3 corners[4] = {{-h, h, 0}, {h, h, 0}, {h, -h, 0}, {-h, -h, 0}};
  SetQuadCorners(game.signs.signQuad, corners);
  // The turn is applied before the move, so the quad rotates about its own middle. The world
  // transform stays changed afterwards, so a later draw in world units must set its own.
  const Matrix world = game.playerExtras.headingHistory[4] * MatrixTranslation(point);
  game.Graphics().SetTransform(TransformKind::World, world);
  game.Graphics().DrawQuadFan(game.signs.signQuad);
}

// Glow while present; a taken pick-up grows for ten frames and is then gone.
void DrawGlows(Game& game, Item* slots, float* burstTimers, int count, TextureId texture) {
  game.Graphics().SetTexture(texture);
  for (int i = 0; i < count; ++i) {
    Item& item = slots[i];
    if (item.state == ItemPresent) {
      DrawBillboard(game, item.position, kGlowHalfSize);
    } else if (item.state == ItemTaken) {
      // From a timer of 0 the half-size runs from 2.5 to 11.5 over ten draws; the tenth brings the
      // timer to 10 and frees the slot.
      DrawBillboard(game, item.position, kGlowHalfSize + burstTimers[i]);
      burstTimers[i] += 1.0f;
      if (burstTimers[i] >= kBurstFrames) item.state = ItemAbsent;
    }
  }
}

// Members 0, 3, 6 and so on share the slowest step. Over 15 frames the three steps add up to
// swings of 0.75, 1.5 and 2.25 units.
float BobStep(int member) {
  constexpr float kSteps[3] = {0.05f, 0.1f, 0.15f};
  return kSteps[member % 3];
}

}  // namespace

void DrawSignsAndShadows(Game& game) {
  GraphicsDevice& device = game.Graphics();
  SignState& signs = game.signs;
  ItemSet& items = game.items;

  device.SetCullMode(Cull::CounterClockwise);  // signs are one-sided
  device.SetLighting(false);
  signs.signWorld = MatrixIdentity();
  device.SetTransform(TransformKind::World, signs.signWorld);
  SetQuadColor(signs.signQuad, kWhite);
  SetQuadTexCoords(signs.signQuad);

  DrawSigns(game);
  const Player& player = game.player;
  // Drawn after the signs, because it leaves the shared quad in the shadow colour.
  DrawShadow(game, player.position, player.groundDistance, player.shadowScale);

  device.SetCullMode(Cull::None);
  DrawItemShadows(game, items.miniBalls, kMiniBallCapacity);
  DrawItemShadows(game, items.pins, kPinCapacity);
  DrawItemShadows(game, items.knives, kKnifeCapacity);
  DrawItemShadows(game, items.ballStands, kBallStandCapacity);

  device.SetLighting(false);
  // Glows add to the picture behind them and leave the depth buffer alone, so overlapping ones do
  // not cut each other out. Both settings are put back at the end of the pass.
  device.SetZWriteEnable(false);
  device.SetDestBlend(Blend::One);
  // The shadows left their own colour in the quad, which would tint the glows.
  SetQuadColor(signs.signQuad, kWhite);
  const TextureId* glow = game.worldTextures.itemEffectTexture;
  DrawGlows(game, items.miniBalls, signs.miniBallBurstTimer, kMiniBallCapacity, glow[0]);
  DrawGlows(game, items.pins, signs.pinBurstTimer, kPinCapacity, glow[1]);
  DrawGlows(game, items.knives, signs.knifeBurstTimer, kKnifeCapacity, glow[2]);
  device.SetDestBlend(Blend::InvSrcAlpha);
  device.SetZWriteEnable(true);
}

void DrawAudience(Game& game) {
  GraphicsDevice& device = game.Graphics();
  SignState& signs = game.signs;
  device.SetZWriteEnable(false);
  SetQuadColor(signs.signQuad, kWhite);
  device.SetTexture(game.worldTextures.humanTexture);
  // Decided once from the counter before it advances, so the whole audience changes direction in
  // the same frame.
  const bool rising = signs.audienceBobCounter >= kBobTurn;
  for (int i = 0; i < kAudienceCount; ++i) {
    signs.audienceBob[i] += rising ? BobStep(i) : -BobStep(i);
    Vec3 point = game.items.audiencePositions[i];
    point.y += signs.audienceBob[i];
    DrawBillboard(game, point, kAudienceHalfSize);
  }
  signs.audienceBobCounter += 1;
  if (signs.audienceBobCounter >= kBobCycle) signs.audienceBobCounter = 0;
  device.SetZWriteEnable(true);
}

void ClearAudienceBob(Game& game) {
  for (float& bob : game.signs.audienceBob) bob = 0.0f;
}
