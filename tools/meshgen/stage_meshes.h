#pragma once
#include <vector>

#include "tools/meshgen/course.h"
#include "tools/meshgen/mesh_builder.h"

namespace meshgen {

struct StageMeshes {
  MeshBuilder drawnTextured;  // floors
  MeshBuilder drawnPlain;     // rims, fences, steps, signs' boards, goal, scenery, ground
  MeshBuilder collision;      // floors (ramps as flat treads) and tall walls
  MeshBuilder selectTextured;
  MeshBuilder selectPlain;
};

// audience: the billboard centres, which get a podium each.
StageMeshes BuildStageMeshes(const StageCourse& course, const CourseGeometry& geometry,
                             const std::vector<V3>& audience);

// Radius of the drawn ground disc: inside the stage's sky dome.
float GroundRadius(int stage);

}  // namespace meshgen
