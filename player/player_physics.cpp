/*
 * Corrects the position that control left and applies what the ball meets there. It settles on the
 * ground, is pushed off stage walls, meets breakable walls, takes pick-ups, visits ball stands
 * and, if lost, goes back to the start. The steps share a PhysicsSnapshot: the ground step records
 * whether it found a floor, and the stage wall step corrects the base that later steps measure
 * from. Run it after control, whose velocity it reads; collision, wallMesh, walls and items must
 * all be set.
 */
#include "player/player_physics.h"

#include <cmath>

#include "platform/ray_mesh.h"
#include "player/player_setup.h"

namespace {
constexpr float kLandingHeight = 1.5f;
constexpr float kWallContact = 3.0f;
constexpr float kFastWallContact = 4.0f;
constexpr double kBounce = -0.5;
constexpr double kHeavyWallDrag = 0.05;
constexpr float kBreakableWallContact = 3.0f;
constexpr float kBallRadius = 1.0f;
constexpr float kPickupHeight = 1.0f;
constexpr float kFallOffDepth = 200.0f;
constexpr Vec3 kDown{0.0f, -1.0f, 0.0f};

// What the whole step works from: control's motion and the stage's collision mesh.
struct PhysicsSnapshot {
  Vec3 velocity;
  const MeshModel* collision = nullptr;
  Vec3 base;  // the position control left, corrected by the walls
  bool groundFound = false;
};

PhysicsSnapshot TakeSnapshot(const Player& player, const BallWorld& world) {
  PhysicsSnapshot snapshot;
  snapshot.velocity = player.velocity;
  snapshot.collision = world.collision;
  return snapshot;
}

// Each face takes three consecutive indices, so face 2 uses indices 6, 7 and 8. The normal's sign
// follows the winding, which callers have to allow for.
Vec3 FaceNormalOf(const RayMesh& mesh, std::uint32_t face) {
  const std::vector<std::uint32_t>& indices = mesh.Indices();
  const std::vector<Vec3>& positions = mesh.Positions();
  const Vec3 v0 = positions[indices[3 * face]];
  const Vec3 v1 = positions[indices[3 * face + 1]];
  const Vec3 v2 = positions[indices[3 * face + 2]];
  const Vec3 n = Vec3Cross(v1 - v0, v2 - v0);
  return Vec3Normalize(n);
}

Vec3 FaceNormal(const PhysicsSnapshot& snapshot, std::uint32_t face) {
  return FaceNormalOf(*snapshot.collision->rays, face);
}

// Met head on, a breakable wall acts within 3 along the heading; met at a
// slant, it acts once the ball touches its face, before it sinks in.
bool TouchesBreakableWall(const MeshModel& wallMesh, const RayHit& hit, const Vec3& direction) {
  if (!hit.hit) return false;
  if (hit.t < kBreakableWallContact) return true;
  const float slant = std::fabs(Vec3Dot(direction, FaceNormalOf(*wallMesh.rays, hit.face)));
  // t times the slant is the distance square to the face: t = 5 with slant 0.17 gives 0.85 and
  // touches, while slant 0.5 gives 2.5 and does not.
  return hit.t * slant < kBallRadius;
}

void MeasureItemHeights(const PhysicsSnapshot& snapshot, Item* items, int count) {
  for (int i = 0; i < count; ++i) {
    const Vec3 origin = items[i].position;
    const RayHit hit = IntersectMeshModel(*snapshot.collision, origin, kDown);
    // An item with no floor below keeps its former height.
    if (hit.hit) items[i].groundDistance = hit.t;
  }
}

void MeasureAllItemHeights(ItemSet& items, const PhysicsSnapshot& snapshot) {
  MeasureItemHeights(snapshot, items.miniBalls, kMiniBallCapacity);
  MeasureItemHeights(snapshot, items.pins, kPinCapacity);
  MeasureItemHeights(snapshot, items.knives, kKnifeCapacity);
  MeasureItemHeights(snapshot, items.ballStands, kBallStandCapacity);
}

// Keeps the ball on the ground under it and lands it there.
void SettleOnGround(Player& player, PlayerExtras& extras, PhysicsSnapshot& snapshot) {
  const Vec3 origin = player.position;
  const Vec3 down = kDown;
  const RayHit hit = IntersectMeshModel(*snapshot.collision, origin, down);
  snapshot.groundFound = hit.hit;
  // Without a floor, groundDistance and airborne keep their last values, and ReturnFromFall
  // decides whether the ball is lost.
  if (!hit.hit) return;
  const float distance = hit.t;
  player.groundDistance = distance;
  const Vec3 n = FaceNormal(snapshot, hit.face);
  const float ny = n.y;
  const float reach = std::fabs(ny);
  // On flat ground at distance 0.8 this lifts the ball 0.2, to rest at 1. ny is a factor as well
  // as part of n, so a downward normal still gives an upward push.
  if (reach > distance) player.position = player.position + n * (ny * (reach - distance));
  // The limit lies above the resting height of 1, so small dips do not count as leaving the
  // ground.
  if (distance <= kLandingHeight) {
    player.verticalSpeed = 0.0f;
    player.airborne = false;
    extras.jumpInProgress = false;
  } else {
    player.airborne = true;
  }
}

// Holds the ball off the stage's walls along the way it is moving.
void StopAtStageWalls(Player& player, PhysicsSnapshot& snapshot) {
  const Vec3 origin = snapshot.base;
  const Vec3 direction = snapshot.velocity;
  // The direction is one frame's motion, so t counts frames, not units.
  const RayHit hit = IntersectMeshModel(*snapshot.collision, origin, direction);
  if (!hit.hit) return;
  const Vec3 n = FaceNormal(snapshot, hit.face);
  // Units per update toward the face; negative when the normal points along the motion.
  const float approach = -Vec3Dot(snapshot.velocity, n);
  const float contact = player.ballKind == BallKind::Fast ? kFastWallContact : kWallContact;
  // Contact distance in updates, to compare with hit.t: 3 units at 1.5 straight on is 2 updates.
  const float contactTime = std::fabs(contact / approach);
  if (hit.t >= contactTime) return;
  // With approach 1.5 and t 1.5 the ball is 2.25 away and moves back 0.75, to exactly 3. A
  // negative approach turns the push round, so it opposes the motion for either winding.
  snapshot.base = snapshot.base + n * (approach * (contactTime - hit.t));
  if (player.ballKind == BallKind::Heavy) {
    // The heavy ball grinds along the wall instead of bouncing.
    player.speed -= kHeavyWallDrag;
    if (player.speed <= 0.0) player.speed = 0.0;
  } else {
    // Speed 1.5 becomes -0.75. The rebounding flag must go with it, or LimitSpeed would clear the
    // negative speed in the next update.
    player.speed *= kBounce;
    player.rebounding = true;
  }
  player.position = snapshot.base;
  player.riderPosition = snapshot.base;
}

void HitBreakableWall(Player& player, const PhysicsSnapshot& snapshot, Wall& wall) {
  // The heavy ball keeps its speed and position and goes through; the wall stores the heading it
  // was hit with.
  if (player.ballKind == BallKind::Heavy) {
    wall.burstRotation = player.headingMatrix;
    wall.broken = 1;
    return;
  }
  player.speed *= kBounce;
  player.rebounding = true;
  player.position = snapshot.base;
}

// Ahead and behind, so backing or rebounding into a wall stops the ball too.
void MeetBreakableWalls(Player& player, const BallWorld& world, const PhysicsSnapshot& snapshot) {
  const MeshModel& wallMesh = *world.wallMesh;
  const Matrix heading = MatrixRotationY(player.heading * kDegreesToRadians);
  // Unit directions, unlike the velocity ray in StopAtStageWalls, so hit.t here is a distance in
  // units.
  const Vec3 directions[2] = {Vec3TransformNormal(Vec3{0.0f, 0.0f, 1.0f}, heading),
                              Vec3TransformNormal(Vec3{0.0f, 0.0f, -1.0f}, heading)};
  for (Wall& wall : world.walls->walls) {
    Matrix inverse = MatrixIdentity();
    MatrixInverse(wall.world, inverse);
    // Moves the ball into the wall's own space, so one mesh serves each wall.
    const Vec3 origin = Vec3TransformCoord(snapshot.base, inverse);
    for (const Vec3& direction : directions) {
      const RayHit hit = IntersectMeshModel(wallMesh, origin, direction);
      // The broken test comes first, so a broken wall neither stops the ball nor bursts again.
      if (wall.broken == 0 && TouchesBreakableWall(wallMesh, hit, direction)) {
        HitBreakableWall(player, snapshot, wall);
      }
    }
  }
}

float Distance(const Vec3& a, const Vec3& b) { return Vec3Length(a - b); }

void TakeItems(Item* items, int count, const Vec3& middle, float reach, bool counting,
               std::int32_t& taken) {
  for (int i = 0; i < count; ++i) {
    Item& item = items[i];
    if (item.state != ItemState::Present) continue;
    // The two radii add up: reach 1 and item radius 0.5 take the item at 1.5 or nearer.
    if (Distance(middle, item.position) > reach + item.radius) continue;
    item.state = ItemState::Taken;
    // The item is gone either way; counting decides only whether the total rises.
    if (counting) ++taken;
  }
}

Vec3 PerformerMiddle(const PhysicsSnapshot& snapshot) {
  return snapshot.base + Vec3{0.0f, kPickupHeight, 0.0f};
}

void TakePickups(const Player& player, const BallWorld& world, const PhysicsSnapshot& snapshot) {
  ItemSet& items = *world.items;
  const Vec3 middle = PerformerMiddle(snapshot);
  const float reach = player.pickupRadius;
  const bool counting = world.countsPickups;
  TakeItems(items.miniBalls, kMiniBallCapacity, middle, reach, counting, items.miniBallsTaken);
  TakeItems(items.pins, kPinCapacity, middle, reach, counting, items.pinsTaken);
  TakeItems(items.knives, kKnifeCapacity, middle, reach, counting, items.knivesTaken);
}

float HorizontalDistance(const Vec3& a, const Vec3& b) {
  const float dx = a.x - b.x;
  const float dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}

void MountStand(Player& player, Item& stand, BallKind& kind) {
  player.position = stand.position;
  player.hopping = true;
  // Measured from where the rider still stands. Only the ball has moved, and CarryRider closes
  // this gap over the next updates.
  player.hopDistance = HorizontalDistance(player.riderPosition, stand.position);
  // The kinds trade places: a Normal rider on a Heavy stand leaves a Normal stand behind. With
  // equal kinds the hop still happens.
  if (IsBallKind(stand.kind) && stand.kind != kind) {
    const BallKind former = kind;
    kind = stand.kind;
    stand.kind = former;
  }
}

// A stand acts once per visit: it waits until the performer has left its reach.
void VisitBallStands(Player& player, ItemSet& items, const PhysicsSnapshot& snapshot) {
  // Measured once from the base, so being moved onto one stand does not change which others are in
  // reach.
  const Vec3 middle = PerformerMiddle(snapshot);
  BallKind kind = player.ballKind;
  for (int i = 0; i < kBallStandCapacity; ++i) {
    Item& stand = items.ballStands[i];
    if (stand.state != ItemState::Present) continue;
    const bool inReach = Distance(middle, stand.position) <= player.pickupRadius + stand.radius;
    std::int32_t& touching = items.standTouching[i];
    // Without this flag a rider resting on a stand would swap balls back and forth every update.
    if (touching != 0) {
      if (!inReach) touching = 0;
      continue;
    }
    if (!inReach) continue;
    MountStand(player, stand, kind);
    touching = 1;
  }
  player.ballKind = kind;
}

// Needs at least one position; ReturnFromFall checks that before calling.
float LowestPoint(const RayMesh& mesh) {
  const std::vector<Vec3>& positions = mesh.Positions();
  float lowest = positions.front().y;
  for (const Vec3& p : positions) {
    if (p.y < lowest) lowest = p.y;
  }
  return lowest;
}

// A ball that fell off the course would fall forever: put it back on the start.
void ReturnFromFall(Player& player, int stage, const PhysicsSnapshot& snapshot) {
  if (snapshot.groundFound) return;
  const MeshModel& collision = *snapshot.collision;
  if (collision.rays == nullptr || collision.rays->Positions().empty()) return;
  const Vec3 local = player.position;
  // A ball no ray can be cast from is as lost as one below the course.
  if (InsideCastRange(local) && local.y >= LowestPoint(*collision.rays) - kFallOffDepth) return;
  player.position = StageStartPoint(stage);
  player.riderPosition = player.position;
  player.heading = 0.0f;
  player.speed = 0.0;
  player.verticalSpeed = 0.0f;
  player.hopping = false;
}
}  // namespace

void StepBallPhysics(Player& player, PlayerExtras& extras, const BallWorld& world) {
  PhysicsSnapshot snapshot = TakeSnapshot(player, world);
  if (world.takesPickups) MeasureAllItemHeights(*world.items, snapshot);
  // Taken before SettleOnGround, so the base keeps the height control left.
  snapshot.base = player.position;
  SettleOnGround(player, extras, snapshot);
  StopAtStageWalls(player, snapshot);
  MeetBreakableWalls(player, world, snapshot);
  if (world.takesPickups) TakePickups(player, world, snapshot);
  VisitBallStands(player, *world.items, snapshot);
  ReturnFromFall(player, world.stage, snapshot);
}
