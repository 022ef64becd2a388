/*
 * Draws the stage's flat textured quads: signs, ground shadows, pick-up glows and the bobbing
 * audience. They go through a SignQuad whose corners are rewritten before each draw. The Step
 * functions advance the burst timers and the bob and put sizes, offsets and the billboard heading
 * into game.shown; the Draw functions read these from game.picture. Signs and shadows have
 * world-space corners and need an identity world matrix, while each billboard is built round the
 * origin and sets its own.
 */
#include "flow/sign_scene.h"

#include "stage/sign_table.h"

namespace {

constexpr std::uint32_t kWhite = 0xffffffffu;
constexpr std::uint32_t kShadowColor = 0xc8ffffffu;
constexpr float kShadowLift = 0.01f;  // just above the surface
constexpr float kGlowHalfSize = 2.5f;
constexpr float kBurstSteps = 10.0f;
constexpr float kAudienceHalfSize = 3.0f;
constexpr std::int32_t kBobCycle = 30;
// The audience sinks for counts 0 to 14 and rises for 15 to 29, equal halves that bring each
// member back to where it began.
constexpr std::int32_t kBobTurn = 15;

void SetQuadColor(SignVertex (&quad)[4], std::uint32_t color) {
  for (SignVertex& vertex : quad) vertex.color = color;
}

void SetQuadTexCoords(SignVertex (&quad)[4]) {
  // Corners run top left, top right, bottom right, bottom left, and the corner arrays in this code
  // keep that order.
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
  return image == SignImage::StartBanner ? textures.startSignTexture : textures.arrowSignTexture;
}

void DrawSigns(const Game& game, SignVertex (&quad)[4]) {
  GraphicsDevice& device = game.Graphics();
  bool first = true;
  SignImage current = SignImage::StartBanner;
  for (const SignRow& row : SignRowsForStage(game.scenery.selectedStage)) {
    // The texture is set only when the image differs from the row before. The first flag is needed
    // because current starts as StartBanner, and a leading banner row would otherwise get no
    // texture.
    if (first || row.image != current) {
      device.SetTexture(SignTexture(game.worldTextures, row.image));
      current = row.image;
      first = false;
    }
    SetQuadCorners(quad, row.corners);
    device.DrawQuadFan(quad);
  }
}

// A flat square of half-size s lying just above the ground below the centre.
void DrawShadow(const Game& game, SignVertex (&quad)[4], const Vec3& centre, float groundDistance,
                float halfSize) {
  // A centre at height 5 with the ground 3 below gives 2.01; the lift keeps the shadow from
  // flickering against the surface.
  const float g = centre.y - groundDistance + kShadowLift;
  const float s = halfSize;
  const Vec3 corners[4] = {{centre.x - s, g, centre.z + s},
                           {centre.x + s, g, centre.z + s},
                           {centre.x + s, g, centre.z - s},
                           {centre.x - s, g, centre.z - s}};
  SetQuadCorners(quad, corners);
  // Stays on the shared quad after the draw, so DrawSignsAndShadows sets white again before the
  // glows.
  SetQuadColor(quad, kShadowColor);
  game.Graphics().SetTexture(game.worldTextures.shadowTexture);
  game.Graphics().DrawQuadFan(quad);
}

void DrawItemShadows(const Game& game, SignVertex (&quad)[4], const Item* slots,
                     const ItemPicture* shown, int count) {
  GraphicsDevice& device = game.Graphics();
  for (int i = 0; i < count; ++i) {
    const Item& item = slots[i];
    // Only items still there cast a shadow: it goes at once when one is taken, while the glow
    // bursts on.
    if (item.state != ItemState::Present) continue;
    device.SetLighting(false);
    device.SetTransform(TransformKind::World, MatrixIdentity());
    DrawShadow(game, quad, item.position, item.groundDistance, shown[i].shadowScale);
  }
}

// An upright square facing along the camera's heading.
void DrawBillboard(const Game& game, SignVertex (&quad)[4], const Vec3& point, float halfSize) {
  const float h = halfSize;
  const Vec3 corners[4] = {{-h, h, 0}, {h, h, 0}, {h, -h, 0}, {-h, -h, 0}};
  SetQuadCorners(quad, corners);
  // Turned about the origin first and moved after; the other way round, the heading would swing
  // the square around the world's origin. The world matrix is left set, so identity must be
  // restored before drawing world-space corners.
  const Matrix world = game.picture.billboardHeading * MatrixTranslation(point);
  game.Graphics().SetTransform(TransformKind::World, world);
  game.Graphics().DrawQuadFan(quad);
}

// Glow while present; a taken pick-up grows for ten steps and is then gone.
void StepGlows(Item* slots, float* burstTimers, ItemPicture* shown, int count) {
  for (int i = 0; i < count; ++i) {
    Item& item = slots[i];
    // Stays 0 for an absent item, which DrawGlows takes as nothing to draw.
    shown[i].glowHalfSize = 0.0f;
    shown[i].shadowScale = item.shadowScale;
    if (item.state == ItemState::Present) {
      shown[i].glowHalfSize = kGlowHalfSize;
    } else if (item.state == ItemState::Taken) {
      // The size is taken before the timer moves: from a timer of 0 the ten steps show 2.5, 3.5
      // and so on up to 11.5.
      shown[i].glowHalfSize = kGlowHalfSize + burstTimers[i];
      burstTimers[i] += 1.0f;
      // The tenth step still leaves its size in shown; the glow drops to 0 in the next one.
      if (burstTimers[i] >= kBurstSteps) item.state = ItemState::Absent;
    }
  }
}

void DrawGlows(const Game& game, SignVertex (&quad)[4], const Item* slots,
               const ItemPicture* shown, int count, TextureId texture) {
  game.Graphics().SetTexture(texture);
  for (int i = 0; i < count; ++i) {
    // Goes by the stored size and not the item's state, which is already Absent when the last
    // burst size is drawn.
    if (shown[i].glowHalfSize > 0.0f) DrawBillboard(game, quad, slots[i].position, shown[i].glowHalfSize);
  }
}

// The one quad every sign, shadow and billboard is drawn with.
struct SignQuad {
  SignVertex vertices[4];
  // Colour and texture coordinates are set once here, so most draws need only new corners.
  SignQuad() {
    SetQuadColor(vertices, kWhite);
    SetQuadTexCoords(vertices);
  }
};

float BobStep(int member) {
  constexpr float kSteps[3] = {0.05f, 0.1f, 0.15f};
  // Neighbours bob by different amounts: over 15 steps, members 0, 1 and 2 move 0.75, 1.5 and
  // 2.25.
  return kSteps[member % 3];
}

}  // namespace

void AimBillboards(Game& game) {
  // One heading is taken per step and shared by the glows and the audience, so they all face the
  // same way.
  game.shown.billboardHeading = game.playerExtras.headingHistory[4];
}

void StepSignsAndShadows(Game& game) {
  ItemSet& items = game.items;
  SignState& signs = game.signs;
  StepShown& shown = game.shown;
  for (int i = 0; i < kBallStandCapacity; ++i) {
    // Ball stands have a shadow but no glow, so only this one value is passed on.
    shown.ballStands[i].shadowScale = items.ballStands[i].shadowScale;
  }
  StepGlows(items.miniBalls, signs.miniBallBurstTimer, shown.miniBalls, kMiniBallCapacity);
  StepGlows(items.pins, signs.pinBurstTimer, shown.pins, kPinCapacity);
  StepGlows(items.knives, signs.knifeBurstTimer, shown.knives, kKnifeCapacity);
}

void DrawSignsAndShadows(const Game& game) {
  GraphicsDevice& device = game.Graphics();
  const ItemSet& items = game.items;
  const FramePicture& picture = game.picture;
  SignQuad sign;
  SignVertex (&quad)[4] = sign.vertices;

  device.SetCullMode(Cull::CounterClockwise);  // signs are one-sided
  device.SetLighting(false);
  device.SetTransform(TransformKind::World, MatrixIdentity());

  DrawSigns(game, quad);
  const Player& player = game.player;
  DrawShadow(game, quad, player.position, player.groundDistance, player.shadowScale);

  // The item shadows are drawn without culling, unlike the signs and the player's shadow before
  // them.
  device.SetCullMode(Cull::None);
  DrawItemShadows(game, quad, items.miniBalls, picture.miniBalls, kMiniBallCapacity);
  DrawItemShadows(game, quad, items.pins, picture.pins, kPinCapacity);
  DrawItemShadows(game, quad, items.knives, picture.knives, kKnifeCapacity);
  DrawItemShadows(game, quad, items.ballStands, picture.ballStands, kBallStandCapacity);

  device.SetLighting(false);
  // The glows add their light to what is behind them and write no depth, so they do not cut each
  // other out whatever the slot order. Both settings are put back at the end for the parts drawn
  // later.
  device.SetZWriteEnable(false);
  device.SetDestBlend(Blend::One);
  SetQuadColor(quad, kWhite);
  const TextureId* glow = game.worldTextures.itemEffectTexture;
  DrawGlows(game, quad, items.miniBalls, picture.miniBalls, kMiniBallCapacity, glow[0]);
  DrawGlows(game, quad, items.pins, picture.pins, kPinCapacity, glow[1]);
  DrawGlows(game, quad, items.knives, picture.knives, kKnifeCapacity, glow[2]);
  device.SetDestBlend(Blend::InvSrcAlpha);
  device.SetZWriteEnable(true);
}

void StepAudience(Game& game) {
  SignState& signs = game.signs;
  // Read before the counter moves, so the whole audience shares one direction within a step.
  const bool rising = signs.audienceBobCounter >= kBobTurn;
  for (int i = 0; i < kAudienceCount; ++i) {
    signs.audienceBob[i] += rising ? BobStep(i) : -BobStep(i);
    game.shown.audienceBob[i] = signs.audienceBob[i];
  }
  signs.audienceBobCounter += 1;
  if (signs.audienceBobCounter >= kBobCycle) signs.audienceBobCounter = 0;
}

void DrawAudience(const Game& game) {
  GraphicsDevice& device = game.Graphics();
  SignQuad sign;
  // Without depth writes, the square edges of one member do not hide another drawn after it.
  device.SetZWriteEnable(false);
  device.SetTexture(game.worldTextures.audienceTexture);
  for (int i = 0; i < kAudienceCount; ++i) {
    // A copy, so the bob does not build up in the stored position.
    Vec3 point = game.items.audiencePositions[i];
    point.y += game.picture.audienceBob[i];
    DrawBillboard(game, sign.vertices, point, kAudienceHalfSize);
  }
  device.SetZWriteEnable(true);
}

void ClearAudienceBob(Game& game) {
  for (float& bob : game.signs.audienceBob) bob = 0.0f;
}
