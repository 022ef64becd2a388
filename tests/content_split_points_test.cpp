#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "flow/race_clock.h"
#include "platform/mesh_data.h"
#include "platform/ray_mesh.h"
#include "stage/items.h"
#include "stage/placement_files.h"
#include "stage/sign_table.h"
#include "stage/split_gates.h"
#include "tests/support/headless_game.h"
#include "tools/bot/play_stage.h"
#include "tools/bot/route_source.h"
#include "tools/meshgen/course.h"
#include "tools/meshgen/split_points.h"

// The shipped split points of every stage: each one is passed by every way
// to the goal, spans its corridor and hangs its banner clear of the rest.
namespace {

namespace fs = std::filesystem;

// The ball rides this far above the floor.
constexpr float kBallRadius = 1.0f;
// The banner's lower and upper edge above the floor.
constexpr float kBannerBottom = 5.0f;
constexpr float kBannerTop = 7.5f;
// The collision walls stand this far behind the drawn fences the banner ends at.
constexpr float kWallBehindFence = 2.0f;

const RayMesh& Collision(int stage) {
  static RayMesh meshes[3];
  RayMesh& mesh = meshes[stage];
  if (mesh.Empty()) {
    const char* names[3] = {"s_wall.x", "s_wall2.x", "s_wall3.x"};
    MeshData data;
    const fs::path path = fs::path(QUINDLE_SOURCE_DIR) / "data" / "x_file" / names[stage];
    if (LoadMeshData(path.string().c_str(), data)) mesh.Build(data.positions, data.indices);
  }
  return mesh;
}

Vec3 Side(const SplitGate& g) { return {g.forwardZ, 0.0f, -g.forwardX}; }
Vec3 Forward(const SplitGate& g) { return {g.forwardX, 0.0f, g.forwardZ}; }
Vec3 Add(const Vec3& a, const Vec3& b, float s) { return {a.x + b.x * s, a.y + b.y * s, a.z + b.z * s}; }

// A way over the stage, as ball centres.
struct Way {
  std::string name;
  std::vector<Vec3> points;
};

Vec3 Of(const meshgen::V3& p) { return {p.x, p.y, p.z}; }

std::vector<Vec3> Of(const std::vector<meshgen::V3>& line) {
  std::vector<Vec3> out;
  for (const meshgen::V3& p : line) out.push_back(Of(p));
  return out;
}

// The course's own line, and where there is another branch, the line up to
// where it parts and then along the other branch.
std::vector<Way> CourseWays(int stage) {
  const meshgen::StageCourse& course = meshgen::Course(stage);
  std::vector<Way> ways = {{"course line", Of(course.route)}};
  if (!course.sideRoute.empty()) {
    const Vec3 parting = Of(course.sideRoute.front());
    std::size_t nearest = 0;
    float best = 1e30f;
    for (std::size_t i = 0; i < course.route.size(); ++i) {
      const Vec3 p = Of(course.route[i]);
      const float d = std::hypot(p.x - parting.x, p.y - parting.y, p.z - parting.z);
      if (d < best) best = d, nearest = i;
    }
    Way side{"other branch", {}};
    for (std::size_t i = 0; i <= nearest; ++i) side.points.push_back(Of(course.route[i]));
    for (const meshgen::V3& p : course.sideRoute) side.points.push_back(Of(p));
    ways.push_back(side);
  }
  return ways;
}

// A bot's level route lifted onto the collision mesh's floor, in steps of 1.
Way OnTheFloor(const std::string& name, int stage, const std::vector<bot::Waypoint>& route) {
  const RayMesh& mesh = Collision(stage);
  const meshgen::V3 start = meshgen::Course(stage).start;
  Way way{name, {Of(start)}};
  float y = start.y;
  float x = start.x, z = start.z;
  for (const bot::Waypoint& w : route) {
    const int steps = std::max(1, static_cast<int>(std::ceil(std::hypot(w.x - x, w.z - z))));
    for (int s = 1; s <= steps; ++s) {
      const float t = static_cast<float>(s) / static_cast<float>(steps);
      const Vec3 p{x + (w.x - x) * t, y, z + (w.z - z) * t};
      // From a little above the last floor: up a step, and not onto a level above.
      const RayHit hit = mesh.Intersect({p.x, y + 20.0f, p.z}, {0, -1, 0});
      if (hit.hit) y = y + 20.0f - hit.t + kBallRadius;
      way.points.push_back({p.x, y, p.z});
    }
    x = w.x, z = w.z;
  }
  return way;
}

struct Crossing {
  int gate;
  bool forwards;
  float along;  // level arc length from the way's start
};

// Every gate line the way passes, in order, walking it in steps of at most 1.
std::vector<Crossing> CrossingsAlong(const SplitGateSet& gates, const std::vector<Vec3>& points) {
  std::vector<Crossing> out;
  float walked = 0.0f;
  for (std::size_t i = 1; i < points.size(); ++i) {
    const Vec3 a = points[i - 1], b = points[i];
    const float length = std::hypot(b.x - a.x, b.z - a.z);
    const int steps = std::max(1, static_cast<int>(std::ceil(std::hypot(length, b.y - a.y))));
    for (int s = 0; s < steps; ++s) {
      const float t0 = static_cast<float>(s) / static_cast<float>(steps);
      const float t1 = static_cast<float>(s + 1) / static_cast<float>(steps);
      const Vec3 from = Add(a, {b.x - a.x, b.y - a.y, b.z - a.z}, t0);
      const Vec3 to = Add(a, {b.x - a.x, b.y - a.y, b.z - a.z}, t1);
      for (int g = 0; g < gates.count; ++g) {
        if (CrossesGate(gates.gates[g], from, to)) out.push_back({g, true, walked + length * t1});
        if (CrossesGate(gates.gates[g], to, from)) out.push_back({g, false, walked + length * t1});
      }
    }
    walked += length;
  }
  return out;
}

float LevelLength(const std::vector<Vec3>& points) {
  float walked = 0.0f;
  for (std::size_t i = 1; i < points.size(); ++i) {
    walked += std::hypot(points[i].x - points[i - 1].x, points[i].z - points[i - 1].z);
  }
  return walked;
}

std::string Describe(const std::vector<Crossing>& crossings) {
  std::string out;
  for (const Crossing& c : crossings) {
    out += (c.forwards ? " +" : " -") + std::to_string(c.gate) + "@" + std::to_string(static_cast<int>(c.along));
  }
  return out.empty() ? " none" : out;
}

float PointToSegment(float x, float z, const Vec3& a, const Vec3& b) {
  const float dx = b.x - a.x, dz = b.z - a.z;
  const float len2 = dx * dx + dz * dz;
  const float t = len2 > 0 ? std::clamp(((x - a.x) * dx + (z - a.z) * dz) / len2, 0.0f, 1.0f) : 0.0f;
  return std::hypot(x - (a.x + dx * t), z - (a.z + dz * t));
}

class ShippedSplitPoints : public testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    previous_ = fs::current_path();
    fs::current_path(QUINDLE_SOURCE_DIR);
    ReadSplitFile(gates, GetParam());
    ASSERT_FALSE(Collision(GetParam()).Empty());
  }
  void TearDown() override { fs::current_path(previous_); }

  // Level distance from the gate's line to a point.
  static float FromLine(const SplitGate& g, float x, float z) {
    return PointToSegment(x, z, Add(g.centre, Side(g), -g.halfWidth), Add(g.centre, Side(g), g.halfWidth));
  }

  SplitGateSet gates;

 private:
  fs::path previous_;
};

TEST_P(ShippedSplitPoints, ThreeOrFourOnEveryStage) {
  EXPECT_GE(gates.count, 3);
  EXPECT_LE(gates.count, 4);
}

TEST_P(ShippedSplitPoints, EveryWayPassesEveryGateOnceForwardsInOrder) {
  const int stage = GetParam();
  ASSERT_GT(gates.count, 0);
  std::vector<Way> ways = CourseWays(stage);
  std::vector<bot::Waypoint> route;
  ASSERT_TRUE(bot::RouteForStage(stage + 1, route));
  ways.push_back(OnTheFloor("bot route", stage, route));
  ASSERT_TRUE(bot::AllPickupsRouteForStage(stage + 1, route));
  ways.push_back(OnTheFloor("bot route through every pick-up", stage, route));
  for (const Way& way : ways) {
    const std::vector<Crossing> crossings = CrossingsAlong(gates, way.points);
    bool inOrder = static_cast<int>(crossings.size()) == gates.count;
    for (std::size_t i = 0; inOrder && i < crossings.size(); ++i) {
      inOrder = crossings[i].forwards && crossings[i].gate == static_cast<int>(i);
    }
    EXPECT_TRUE(inOrder) << way.name << " crosses" << Describe(crossings);
  }
  // Spread over the course: not just after the start, not just before the goal.
  const Way& line = ways.front();
  const std::vector<Crossing> crossings = CrossingsAlong(gates, line.points);
  ASSERT_FALSE(crossings.empty());
  const float total = LevelLength(line.points);
  EXPECT_GE(crossings.front().along, 0.15f * total - 1.0f);
  EXPECT_LE(crossings.back().along, 0.90f * total + 1.0f);
  for (std::size_t i = 1; i < crossings.size(); ++i) {
    EXPECT_GT(crossings[i].along - crossings[i - 1].along, 0.1f * total) << "gates " << i - 1 << " and " << i;
  }
}

TEST_P(ShippedSplitPoints, EachGateSpansItsCorridorFromFenceToFence) {
  const RayMesh& mesh = Collision(GetParam());
  for (int i = 0; i < gates.count; ++i) {
    const SplitGate& g = gates.gates[i];
    SCOPED_TRACE("gate " + std::to_string(i));
    for (float height : {2.0f, kBannerBottom, kBannerTop}) {
      for (float sign : {-1.0f, 1.0f}) {
        const Vec3 dir{Side(g).x * sign, 0.0f, Side(g).z * sign};
        const RayHit hit = mesh.Intersect({g.centre.x, g.centre.y + height, g.centre.z}, dir);
        ASSERT_TRUE(hit.hit) << "open at height " << height;
        // The end stops short of the wall, by no more than the fence's gap.
        EXPECT_GE(hit.t, g.halfWidth - 0.05f) << "height " << height << " side " << sign;
        EXPECT_LE(hit.t, g.halfWidth + kWallBehindFence + 0.5f) << "height " << height << " side " << sign;
      }
    }
  }
}

TEST_P(ShippedSplitPoints, LevelFloorUnderAndAroundEachGate) {
  const RayMesh& mesh = Collision(GetParam());
  for (int i = 0; i < gates.count; ++i) {
    const SplitGate& g = gates.gates[i];
    SCOPED_TRACE("gate " + std::to_string(i));
    // Across the whole line and a few units before and after it: no step,
    // ramp or gap where the ball rides under the banner.
    for (float across = -(g.halfWidth - 2.0f); across <= g.halfWidth - 2.0f; across += 2.0f) {
      for (float ahead : {-6.0f, 0.0f, 6.0f}) {
        const Vec3 p = Add(Add(g.centre, Side(g), across), Forward(g), ahead);
        const RayHit hit = mesh.Intersect({p.x, p.y + 3.0f, p.z}, {0, -1, 0});
        ASSERT_TRUE(hit.hit) << "no floor at " << across << ", " << ahead;
        EXPECT_NEAR(hit.t, 3.0f, 0.01f) << "at " << across << ", " << ahead;
      }
    }
  }
}

TEST_P(ShippedSplitPoints, BannersKeepClearOfStandsSignsAndTheGoal) {
  const int stage = GetParam();
  ItemSet items;
  ReadItemFile(items, stage);
  constexpr float kClear = 11.5f;
  for (int i = 0; i < gates.count; ++i) {
    const SplitGate& g = gates.gates[i];
    SCOPED_TRACE("gate " + std::to_string(i));
    int stands = 0;
    for (const Item& stand : items.ballStands) {
      if (stand.state != ItemState::Present) continue;
      ++stands;
      if (std::fabs(stand.position.y - g.centre.y) > 30.0f) continue;  // another level
      EXPECT_GE(FromLine(g, stand.position.x, stand.position.z), kClear) << "stand at " << stand.position.z;
    }
    EXPECT_GT(stands, 0);
    for (const SignRow& sign : SignRowsForStage(stage)) {
      for (const Vec3& corner : sign.corners) {
        if (corner.y < g.centre.y - 30.0f || corner.y > g.centre.y + 40.0f) continue;
        EXPECT_GE(FromLine(g, corner.x, corner.z), kClear) << "sign corner " << corner.x << "," << corner.z;
      }
    }
    // The clock has not stopped yet, and the goal's gate is well ahead.
    for (float across = -g.halfWidth; across <= g.halfWidth; across += 1.0f) {
      for (float ahead : {-kClear, 0.0f, kClear}) {
        const Vec3 p = Add(Add(g.centre, Side(g), across), Forward(g), ahead);
        EXPECT_FALSE(InsideGoalBox(stage, p.x, p.z)) << across << ", " << ahead;
      }
    }
  }
}

// The game itself, ridden by the bot: where the ball really goes, jumps and
// swerves included, it passes the gates as a player would.
class RiddenSplitPoints : public testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    // The ride writes the records; it does so in a copy.
    fs::copy(fs::path(QUINDLE_SOURCE_DIR) / "data", dir_.Path() / "data",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    ReadSplitFile(gates, GetParam());
  }

  std::vector<Vec3> Ride(const std::vector<bot::Waypoint>& route) const {
    std::vector<Vec3> path;
    bot::PlayOptions options;
    options.onPlayFrame = [&path](const Game& game, const bot::Controls&) { path.push_back(game.player.position); };
    auto rig = std::make_unique<bot::BotRig>();
    bot::BootGame(*rig);
    const bot::RunReport report = bot::PlayStage(*rig, GetParam() + 1, route, options);
    EXPECT_TRUE(report.goal) << bot::FormatReport(report);
    return path;
  }

  SplitGateSet gates;

 private:
  ScopedDataDir dir_;
};

TEST_P(RiddenSplitPoints, BotRidesPassEveryGateOnceForwardsInOrder) {
  ASSERT_GT(gates.count, 0);
  std::vector<bot::Waypoint> line, everything;
  ASSERT_TRUE(bot::RouteForStage(GetParam() + 1, line));
  ASSERT_TRUE(bot::AllPickupsRouteForStage(GetParam() + 1, everything));
  for (const std::vector<bot::Waypoint>* route : {&line, &everything}) {
    const std::vector<Crossing> crossings = CrossingsAlong(gates, Ride(*route));
    bool inOrder = static_cast<int>(crossings.size()) == gates.count;
    for (std::size_t i = 0; inOrder && i < crossings.size(); ++i) {
      inOrder = crossings[i].forwards && crossings[i].gate == static_cast<int>(i);
    }
    EXPECT_TRUE(inOrder) << (route == &line ? "course line" : "every pick-up") << " ride crosses"
                         << Describe(crossings);
  }
}

// A straight course with a second corridor beside its middle: a way round
// from the side of one short stretch to the side of another. Evenly spread
// splits would put one in the middle, which the way round skips.
meshgen::StageCourse CourseWithAWayRound() {
  meshgen::StageCourse c;
  c.stage = 7;  // no signs
  c.start = {0.0f, 1.0f, -30.0f};
  c.goal = {-30.0f, 30.0f, 1500.0f, 1e9f};
  meshgen::Corridor main;
  main.points = {{0, 0, -60}, {0, 0, 300}, {0, 0, 400}, {0, 0, 460}, {0, 0, 800}, {0, 0, 860}, {0, 0, 1200}, {0, 0, 1600}};
  main.segments.assign(main.points.size() - 1, meshgen::CourseSegment{0.0f, 0.0f, 30.0f, 30.0f});
  meshgen::Corridor round;
  round.points = {{30, 0, 430}, {200, 0, 430}, {200, 0, 830}, {30, 0, 830}};
  round.segments.assign(round.points.size() - 1, meshgen::CourseSegment{0.0f, 0.0f, 30.0f, 30.0f});
  round.attachStart = {0, 2, false};
  round.attachEnd = {0, 4, false};
  c.corridors = {main, round};
  c.route = {{0, 1, -30}, {0, 1, 1550}};
  return c;
}

TEST(SplitPointPlacement, NoSplitWhereAWayRoundRunsBeside) {
  const meshgen::StageCourse course = CourseWithAWayRound();
  const meshgen::CourseGeometry geometry = meshgen::BuildGeometry(course);
  const std::vector<meshgen::SplitPoint> splits = meshgen::PlaceSplitPoints(course, geometry);
  ASSERT_EQ(static_cast<int>(splits.size()), meshgen::SplitCountOf(course));
  float before = -1e9f;
  for (const meshgen::SplitPoint& s : splits) {
    SCOPED_TRACE(s.centre.z);
    EXPECT_GT(s.centre.z, before);
    before = s.centre.z;
    // Neither where the way round leaves or joins nor between.
    EXPECT_TRUE(s.centre.z < 400.0f - 12.0f || s.centre.z > 860.0f + 12.0f);
    EXPECT_NEAR(s.centre.x, 0.0f, 0.01f);
    EXPECT_NEAR(s.halfWidth, 30.0f, 0.01f);
    EXPECT_NEAR(s.forward.z, 1.0f, 1e-4f);
  }
}

INSTANTIATE_TEST_SUITE_P(Stages, RiddenSplitPoints, testing::Values(0, 1, 2),
                         [](const testing::TestParamInfo<int>& info) {
                           return "Stage" + std::to_string(info.param + 1);
                         });

INSTANTIATE_TEST_SUITE_P(Stages, ShippedSplitPoints, testing::Values(0, 1, 2),
                         [](const testing::TestParamInfo<int>& info) {
                           return "Stage" + std::to_string(info.param + 1);
                         });

}  // namespace
