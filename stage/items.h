#pragma once
#include <cstdint>

#include "platform/math.h"
#include "stage/ball_kind.h"

enum class ItemState : std::int32_t {
  Absent = 0,
  Present = 1,
  Taken = 3,
};

struct Item {
  BallKind kind = BallKind::Normal;  // the ball a stand holds, as its file gives it
  Vec3 position;
  float radius = 0.0f;
  ItemState state = ItemState::Absent;
  float groundDistance = 0.0f;
  float shadowScale = 0.0f;
};

constexpr int kMiniBallCapacity = 99;
constexpr int kPinCapacity = 35;
constexpr int kKnifeCapacity = 7;
constexpr int kBallStandCapacity = 15;
constexpr int kAudienceCount = 35;

// The placed objects of the stage last entered, and what happens to them.
struct ItemSet {
  Item miniBalls[kMiniBallCapacity];
  Item pins[kPinCapacity];
  Item knives[kKnifeCapacity];
  Item ballStands[kBallStandCapacity];
  std::int32_t standTouching[kBallStandCapacity] = {};
  Vec3 audiencePositions[kAudienceCount];
  std::int32_t miniBallsTaken = 0;
  std::int32_t pinsTaken = 0;
  std::int32_t knivesTaken = 0;
  float standEffectAngle = 0.0f;
};
