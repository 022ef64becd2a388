#pragma once
#include <string>
#include <vector>

#include "tools/meshgen/course.h"

namespace meshgen {

struct StagePlacement {
  std::vector<V3> miniBalls, pins, knives;
  std::vector<StageCourse::Stand> stands;
  std::vector<V3> audience;  // 35 billboard centres
};

// Record counts the game reads per stage.
struct StageCounts {
  int miniBalls, pins, knives, stands;
};
StageCounts CountsOf(int stage);
inline constexpr int kAudienceCount = 35;

StagePlacement BuildPlacement(const StageCourse& course, const CourseGeometry& geometry);

std::string ItemFileText(const StagePlacement& placement);
std::string AudienceFileText(const StagePlacement& placement);
// The delivered records: reachable times (hundredths) and modest scores.
std::string ScoreFileText();

}  // namespace meshgen
