#include "stage/placement_files.h"

#include "platform/log.h"
#include "platform/ray_mesh.h"
#include "stage/number_stream.h"

namespace {

struct StagePlacement {
  const char* itemFile;
  const char* audienceFile;
  int miniBalls;
  int pins;
  int knives;
  int ballStands;
};

constexpr StagePlacement kStagePlacements[3] = {
    {"data/txt/stage1_item.txt", "data/txt/stage1_human.txt", 45, 10, 3, 2},
    {"data/txt/stage2_item.txt", "data/txt/stage2_human.txt", 70, 20, 4, 5},
    {"data/txt/stage3_item.txt", "data/txt/stage3_human.txt", 99, 35, 7, 15},
};

constexpr float kPickupRadius = 1.8f;
constexpr float kBallStandRadius = 1.5f;

bool IsStage(int stage) { return stage >= 0 && stage < 3; }

// One "x y z" record; nothing is stored unless all three numbers were read.
bool ReadPoint(NumberStream& stream, Vec3& out) {
  Vec3 point;
  if (!stream.ReadFloat(point.x) || !stream.ReadFloat(point.y) || !stream.ReadFloat(point.z)) {
    return false;
  }
  out = point;
  return true;
}

void ClearSlots(Item* slots, int count) {
  for (int i = 0; i < count; ++i) {
    slots[i].position = Vec3{};
    slots[i].state = ItemState::Absent;
  }
}

// Fills the first count slots; a slot whose record could not be read stays absent.
// A place no stage reaches is read past (the records after it stay in step)
// but left out: rays are cast down from every item.
bool OnSomeStage(const Vec3& point, const char* path, bool& said) {
  if (InsideCastRange(point)) return true;
  if (!said) LogFileProblem(path, "an item far outside any stage is left out");
  said = true;
  return false;
}

void ReadPickups(NumberStream& stream, Item* slots, int count, const char* path, bool& said) {
  for (int i = 0; i < count; ++i) {
    if (!ReadPoint(stream, slots[i].position)) return;
    if (!OnSomeStage(slots[i].position, path, said)) {
      slots[i].position = Vec3{};
      continue;
    }
    slots[i].radius = kPickupRadius;
    slots[i].state = ItemState::Present;
  }
}

void ReadBallStands(NumberStream& stream, ItemSet& items, int count, const char* path, bool& said) {
  for (int i = 0; i < count; ++i) {
    Vec3 position;
    std::int32_t kind = 0;
    if (!ReadPoint(stream, position) || !stream.ReadInt(kind)) return;
    if (!OnSomeStage(position, path, said)) continue;
    // There are only four balls to show and hand over; any other kind is no stand.
    const BallKind ball = static_cast<BallKind>(kind);
    if (!IsBallKind(ball)) continue;
    Item& stand = items.ballStands[i];
    stand.position = position;
    stand.kind = ball;
    stand.radius = kBallStandRadius;
    stand.state = ItemState::Present;
    items.standTouching[i] = 0;
  }
}

}  // namespace

void ClearItems(ItemSet& items) {
  ClearSlots(items.miniBalls, kMiniBallCapacity);
  ClearSlots(items.pins, kPinCapacity);
  ClearSlots(items.knives, kKnifeCapacity);
  ClearSlots(items.ballStands, kBallStandCapacity);
}

void ReadItemFile(ItemSet& items, int stage) {
  ClearItems(items);
  if (!IsStage(stage)) return;
  const StagePlacement& placement = kStagePlacements[stage];
  NumberStream stream;
  if (!stream.Open(placement.itemFile)) return;
  const char* path = placement.itemFile;
  bool said = false;
  ReadPickups(stream, items.miniBalls, placement.miniBalls, path, said);
  ReadPickups(stream, items.pins, placement.pins, path, said);
  ReadPickups(stream, items.knives, placement.knives, path, said);
  ReadBallStands(stream, items, placement.ballStands, path, said);
}

void ReadAudienceFile(ItemSet& items, int stage) {
  if (!IsStage(stage)) return;
  NumberStream stream;
  if (!stream.Open(kStagePlacements[stage].audienceFile)) return;
  for (Vec3& member : items.audiencePositions) {
    if (!ReadPoint(stream, member)) return;
  }
}
