#pragma once
#include <vector>

#include "tools/meshgen/mesh_builder.h"

// The three stage courses as data. One description drives the drawn stage,
// its collision mesh, the stage-select diorama, the item lines and the audience.
namespace meshgen {

// A straight piece of corridor between two centre-line waypoints.
struct CourseSegment {
  float yStart = 0.0f;  // floor height at the segment's first waypoint
  float yEnd = 0.0f;    // ... and at its last; a difference is a ramp
  float halfLeft = 30.0f;
  float halfRight = 30.0f;
};

// Where a corridor end joins the side of another corridor (no wall there).
struct CourseAttach {
  int corridor = -1;  // -1: the end is closed by a wall
  int segment = 0;
  bool leftSide = true;
};

// Centre line (x, z) with one segment between each pair of waypoints. A floor
// height that jumps between two segments is a step (a cliff to jump up).
struct Corridor {
  std::vector<V3> points;  // y unused
  std::vector<CourseSegment> segments;
  CourseAttach attachStart;
  CourseAttach attachEnd;
};

struct GoalBox {
  float xMin, xMax, zMin, zMax;
};

enum class CourseTheme { Circus, Forest, Toybox };

struct StageCourse {
  int stage = 0;
  CourseTheme theme = CourseTheme::Circus;
  V3 start;
  GoalBox goal{};
  float groundY = -3.0f;  // the drawn ground far below the course
  std::vector<Corridor> corridors;
  // Ball-centre waypoints from the start to inside the goal box, for bots.
  std::vector<V3> route;
  // A second way through (the other branch), for item lines; may be empty.
  std::vector<V3> sideRoute;
  struct Stand {
    V3 position;
    int kind;
  };
  std::vector<Stand> stands;
};

// Stage 0, 1 or 2.
const StageCourse& Course(int stage);
// The course centre line of a stage: ball-centre points from start to goal.
const std::vector<V3>& CourseCentreLine(int stage);

// The corridors resolved into floor quads, wall edges and steps.
struct FloorQuad {
  V3 corner[4];  // clockwise seen from above
  bool ramp = false;
};
struct WallEdge {
  V3 a, b;       // floor-level ends
  V3 inside;     // a point on the floor side
};
struct StepEdge {
  V3 a, b;       // at the low floor height
  float high = 0.0f;
  V3 lowSide;    // a point on the low side
};
struct CourseGeometry {
  std::vector<FloorQuad> floors;
  std::vector<WallEdge> walls;
  std::vector<StepEdge> steps;
};
CourseGeometry BuildGeometry(const StageCourse& course);

// Highest floor (drawn surface) under (x, z) at or below maxY; false if none.
bool FloorHeightAt(const CourseGeometry& geometry, float x, float z, float maxY, float& y);
// The same, as the index of that floor quad in geometry.floors; -1 if none.
int FloorQuadAt(const CourseGeometry& geometry, float x, float z, float maxY, float& y);
// Horizontal distance from (x, z) to the nearest floor quad (0 inside one).
float DistanceToFloor(const CourseGeometry& geometry, float x, float z);

// Collision walls reach this far above the highest floor they border.
inline constexpr float kWallAbove = 40.0f;
// Ramps are stepped in the collision mesh: the ball's wall ray along its
// motion would take a sloped face ahead for a wall.
inline constexpr float kTreadRise = 0.25f;

// The fixed signs of the stages, corners in the order the game draws them.
struct SignQuad {
  int stage;
  V3 v[4];
  bool arrow = false;  // a cut-out arrow, not a start banner
};
const std::vector<SignQuad>& StageSigns();

}  // namespace meshgen
