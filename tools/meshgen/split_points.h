#pragma once
#include <string>
#include <vector>

#include "tools/meshgen/course.h"

// Where the split times are taken: lines across the course, each from wall
// to wall at a place every way to the goal passes, with a banner above.
namespace meshgen {

struct SplitPoint {
  V3 centre;               // on the floor, midway between the walls
  V3 forward;              // unit, level: the riding direction through it
  float halfWidth = 0.0f;  // from the centre to either wall
  float along = 0.0f;      // arc length along the course route
};

// Three split points, four on a long course.
int SplitCountOf(const StageCourse& course);

// The split points in riding order, as evenly spaced along the route as the
// places that can hold one allow. Fewer than SplitCountOf when the course
// has too little room.
std::vector<SplitPoint> PlaceSplitPoints(const StageCourse& course, const CourseGeometry& geometry);

// The split file: "x y z fx fz w" a line.
std::string SplitFileText(const std::vector<SplitPoint>& points);

}  // namespace meshgen
