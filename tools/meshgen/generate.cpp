/*
 * Writes the whole set of mesh files, textures and text tables for the three stages into x_file
 * and txt under one directory. Each stage's course is resolved to geometry first, which then feeds
 * placement, meshes and split points. One flag gathers all failures, and a single one empties the
 * returned list.
 */
#include "tools/meshgen/generate.h"

#include <cstdio>
#include <filesystem>

#include "tools/meshgen/course.h"
#include "tools/meshgen/placement.h"
#include "tools/meshgen/props.h"
#include "tools/meshgen/split_points.h"
#include "tools/meshgen/stage_meshes.h"
#include "tools/meshgen/textures.h"
#include "tools/meshgen/x_writer.h"

namespace meshgen {

namespace {

// Cuts at the first dot, so "stage1_no_uv.x" gives "stage1_no_uv"; a name without a dot is kept
// whole.
std::string MeshName(const std::string& file) {
  std::string name;
  for (char c : file) {
    if (c == '.') break;
    name += c;
  }
  return name;
}

}  // namespace

std::vector<std::string> GenerateAll(const std::string& outDir) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // The error code keeps this from throwing; if the directory is missing, the writes into it fail
  // and clear ok.
  fs::create_directories(fs::path(outDir) / "x_file", ec);
  fs::create_directories(fs::path(outDir) / "txt", ec);
  std::vector<std::string> written;
  bool ok = true;
  auto mesh = [&](const std::string& file, const MeshBuilder& m) {
    const std::string rel = "x_file/" + file;
    // The write stands before "&& ok" so that it still runs after an earlier failure.
    ok = WriteTextFile((fs::path(outDir) / rel).string(), XFileText(m, MeshName(file))) && ok;
    written.push_back(rel);
  };
  auto text = [&](const std::string& file, const std::string& bytes) {
    const std::string rel = "txt/" + file;
    ok = WriteTextFile((fs::path(outDir) / rel).string(), bytes) && ok;
    written.push_back(rel);
  };
  for (const TextureFile& t : MeshTextures()) {
    const std::string rel = "x_file/" + t.name;
    ok = WritePng((fs::path(outDir) / rel).string(), t) && ok;
    written.push_back(rel);
  }
  for (const auto& list : {PlayerMeshes(), PropMeshes(), BackdropMeshes()}) {
    for (const NamedMesh& m : list) mesh(m.file, m.mesh);
  }
  // The first stage's file carries no number, so these names are listed rather than built.
  const char* collisionNames[3] = {"s_wall.x", "s_wall2.x", "s_wall3.x"};
  for (int stage = 0; stage < 3; ++stage) {
    const StageCourse& course = Course(stage);
    const CourseGeometry geometry = BuildGeometry(course);
    const StagePlacement placement = BuildPlacement(course, geometry);
    // Needs the audience from the placement, which therefore has to be built first.
    const StageMeshes meshes = BuildStageMeshes(course, geometry, placement.audience);
    const std::string n = std::to_string(stage + 1);
    mesh("stage" + n + ".x", meshes.drawnTextured);
    mesh("stage" + n + "_no_uv.x", meshes.drawnPlain);
    mesh(collisionNames[stage], meshes.collision);
    mesh("select_stage" + n + ".x", meshes.selectTextured);
    mesh("select_stage" + n + "_no_uv.x", meshes.selectPlain);
    text("stage" + n + "_item.txt", ItemFileText(placement));
    text("stage" + n + "_human.txt", AudienceFileText(placement));
    const std::vector<SplitPoint> splits = PlaceSplitPoints(course, geometry);
    // Too few split points fail the whole run, though the remaining files are still written.
    if (static_cast<int>(splits.size()) < SplitCountOf(course)) {
      std::fprintf(stderr, "meshgen: stage %d has room for only %zu split points\n", stage + 1, splits.size());
      ok = false;
    }
    text("stage" + n + "_split.txt", SplitFileText(splits));
  }
  text("score.txt", ScoreFileText());
  // Files already written stay on disk; only the list is emptied to signal the failure.
  if (!ok) written.clear();
  return written;
}

}  // namespace meshgen
