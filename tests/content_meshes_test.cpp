/*
 * Runs the mesh generator into a scratch directory and checks what it wrote. One shared output set
 * serves every test. The ContentMeshes tests look at the files themselves: their bytes, their
 * token counts, and their structure as assimp parses it. The stage tests load a stage's collision
 * mesh into a RayMesh during SetUp and probe it with rays, comparing the distances with the course
 * data that the meshgen functions return. Distances are in the units of the course, with y up.
 */
#include <assimp/cimport.h>
#include <assimp/scene.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/mesh_data.h"
#include "platform/ray_mesh.h"
#include "tools/meshgen/course.h"
#include "tools/meshgen/generate.h"
#include "tools/meshgen/placement.h"
#include "tools/meshgen/props.h"

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

struct GeneratedData {
  fs::path root;
  std::vector<std::string> files;
  explicit GeneratedData(const std::string& tag) {
    // The tag keeps two sets made by one process apart, and the process id keeps test processes
    // running at the same time out of each other's directories.
    root = fs::temp_directory_path() / ("quindle_meshgen_" + tag + "_" + std::to_string(::getpid()));
    // Clears leftovers of an earlier run that had the same process id, since a stale file could
    // satisfy an existence check.
    fs::remove_all(root);
    files = meshgen::GenerateAll(root.string());
  }
  ~GeneratedData() { fs::remove_all(root); }
};

// The set is generated on the first call and shared from then on, so tests must only read it. The
// static's destructor removes the directory when the process exits.
const GeneratedData& Data() {
  static const GeneratedData data("a");
  return data;
}

// The collision mesh as the physics sees it: every triangle of the file, in
// the file's own left-handed coordinates (assimp's .x importer mirrors z).
void LoadCollision(const fs::path& path, RayMesh& out) {
  MeshData mesh;
  // ASSERT_TRUE returns from the enclosing function, which therefore has to be void and hand the
  // mesh back through a parameter. On failure nothing is built, and because the call comes from
  // SetUp, gtest skips the test body.
  ASSERT_TRUE(LoadMeshData(path.string().c_str(), mesh)) << path;
  out.Build(mesh.positions, mesh.indices);
}

int CountOf(const std::string& text, const std::string& word) {
  int n = 0;
  for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
  return n;
}

}  // namespace

TEST(ContentMeshes, TwoRunsWriteTheSameBytes) {
  const GeneratedData second("b");
  ASSERT_FALSE(Data().files.empty());
  ASSERT_EQ(Data().files, second.files);
  for (const std::string& f : Data().files) {
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing two whole files; only the name
    // is shown.
    EXPECT_TRUE(ReadAll(Data().root / f) == ReadAll(second.root / f)) << f;
  }
}

TEST(ContentMeshes, EveryMeshParsesWithOneSubsetPerMaterial) {
  int meshes = 0;
  for (const std::string& f : Data().files) {
    if (fs::path(f).extension() != ".x") continue;
    ++meshes;
    const std::string text = ReadAll(Data().root / f);
    // With a start position of 0, rfind can match only at the very beginning, which makes this a
    // prefix test.
    EXPECT_EQ(text.rfind("xof 0303txt 0032\n", 0), 0u) << f;
    const aiScene* scene = aiImportFile((Data().root / f).string().c_str(), 0);
    ASSERT_NE(scene, nullptr) << f << ": " << aiGetErrorString();
    // The importer yields one mesh per material used. The leading space in the search text keeps
    // longer words that end in "Material" out of the count.
    EXPECT_EQ(static_cast<int>(scene->mNumMeshes), CountOf(text, " Material {")) << f;
    // Decided once for the whole file: if it names a texture, every subset must carry texture
    // coordinates, otherwise none may.
    const bool textured = text.find("TextureFilename") != std::string::npos;
    for (unsigned m = 0; m < scene->mNumMeshes; ++m) {
      EXPECT_GT(scene->mMeshes[m]->mNumFaces, 0u) << f;
      EXPECT_EQ(scene->mMeshes[m]->HasTextureCoords(0), textured) << f;
    }
    aiReleaseImport(scene);
  }
  // Pins the number of .x files, so adding or dropping a generated mesh means changing this figure
  // too.
  EXPECT_EQ(meshes, 38);
}

TEST(ContentMeshes, TexturesNamedByMeshesExist) {
  for (const std::string& f : Data().files) {
    if (fs::path(f).extension() != ".x") continue;
    const std::string text = ReadAll(Data().root / f);
    for (size_t at = text.find("\"data/"); at != std::string::npos; at = text.find("\"data/", at + 1)) {
      // The opening quote and data/ take 6 characters. For "data/a.png" with the quote at 0, the
      // closing quote is at 11, so the name starts at 6 and is 11 - 0 - 6 = 5 long. The result is
      // relative to the generated root.
      const std::string name = text.substr(at + 6, text.find('"', at + 1) - at - 6);
      EXPECT_TRUE(fs::exists(Data().root / name)) << f << " names " << name;
    }
  }
}

TEST(ContentMeshes, PlacementFilesHoldTheStageCounts) {
  for (int stage = 0; stage < 3; ++stage) {
    const meshgen::StageCounts n = meshgen::CountsOf(stage);
    const std::string s = std::to_string(stage + 1);
    std::istringstream items(ReadAll(Data().root / "txt" / ("stage" + s + "_item.txt")));
    std::vector<std::string> tokens{std::istream_iterator<std::string>(items), {}};
    ASSERT_EQ(tokens.size(), static_cast<size_t>(3 * (n.miniBalls + n.pins + n.knives) + 4 * n.stands)) << s;
    for (int k = 0; k < n.stands; ++k) {
      // Skips the three-token records, then k stands of four tokens each; offset 3 is the value
      // after x, y and z. It is compared as text, so "1.0" would fail.
      const std::string& kind = tokens[static_cast<size_t>(3 * (n.miniBalls + n.pins + n.knives) + 4 * k + 3)];
      EXPECT_TRUE(kind == "0" || kind == "1" || kind == "2" || kind == "3") << kind;
    }
    std::istringstream humans(ReadAll(Data().root / "txt" / ("stage" + s + "_human.txt")));
    std::vector<std::string> h{std::istream_iterator<std::string>(humans), {}};
    EXPECT_EQ(h.size(), 105u) << s;
  }
}

TEST(ContentMeshes, ScoreFileHasTheExactLayout) {
  const std::string expected =
      "\r\n// \x8D\xC5\x91\xAC\x83\x5E\x83\x43\x83\x80\r\n2400 3600 6500 \r\n\r\n"
      "// \x83\x6E\x83\x43\x83\x58\x83\x52\x83\x41\r\n6000 14000 20000 \r\n";
  // ReadAll opens in binary mode, so the line endings and the spaces before them have to match as
  // well.
  EXPECT_EQ(ReadAll(Data().root / "txt" / "score.txt"), expected);
}

class StageGeometry : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    const char* names[3] = {"s_wall.x", "s_wall2.x", "s_wall3.x"};
    LoadCollision(Data().root / "x_file" / names[GetParam()], collision);
  }
  // Gives the distance straight down to the nearest face, or -1 when the ray meets nothing.
  float Down(const Vec3& from) const {
    const RayHit hit = collision.Intersect(from, {0, -1, 0});
    return hit.hit ? hit.t : -1.0f;
  }
  RayMesh collision;
};

TEST_P(StageGeometry, StartHasFloorBelow) {
  const meshgen::StageCourse& course = meshgen::Course(GetParam());
  const float d = Down({course.start.x, course.start.y, course.start.z});
  ASSERT_GT(d, 0.0f);
  if (GetParam() == 1) {
    EXPECT_GT(d, 1.5f);  // the second stage drops the ball onto the course
  } else {
    EXPECT_LE(d, 1.5f);
  }
}

TEST_P(StageGeometry, RouteEndsOnFloorInsideTheGoalBox) {
  const meshgen::StageCourse& course = meshgen::Course(GetParam());
  const meshgen::V3 end = course.route.back();
  EXPECT_GE(end.x, course.goal.xMin);
  EXPECT_LE(end.x, course.goal.xMax);
  EXPECT_GE(end.z, course.goal.zMin);
  EXPECT_LE(end.z, course.goal.zMax);
  const float d = Down({end.x, end.y, end.z});
  // Route points are ball centres, so the end should lie about one ball radius above the floor.
  EXPECT_NEAR(d, 1.0f, 0.3f);
}

TEST_P(StageGeometry, WallsKeepEvenAWingedJumpIn) {
  // From the middle of every leg of the route every horizontal direction meets
  // a wall at the ball's height; a wall within a jump's reach (a winged jump
  // goes 25.2 up and is back down within about 110 units) also stands above
  // the jump's top. Waypoints themselves may sit right at the foot of a step.
  const std::vector<meshgen::V3>& route = meshgen::CourseCentreLine(GetParam());
  for (size_t i = 1; i < route.size(); ++i) {
    const meshgen::V3& a = route[i - 1];
    const meshgen::V3& b = route[i];
    if (std::hypot(b.x - a.x, b.z - a.z) < 1.0f) continue;  // a step climbed in place
    // The higher end's y keeps the ray's origin above the floor on a sloping leg. With ends at 1
    // and 11 and a floor at 6 in the middle, the ray starts at 11, falls 5 and gives floorY 6.
    const Vec3 p{(a.x + b.x) / 2, std::max(a.y, b.y), (a.z + b.z) / 2};
    const float floorY = p.y - Down(p);
    for (int k = 0; k < 16; ++k) {
      const float angle = 6.2831853f * static_cast<float>(k) / 16.0f;
      const Vec3 dir{std::sin(angle), 0, std::cos(angle)};
      const RayHit low = collision.Intersect({p.x, floorY + 1.0f, p.z}, dir);
      EXPECT_TRUE(low.hit) << "open at " << p.x << "," << floorY << "," << p.z << " dir " << k;
      if (!low.hit || low.t > 110.0f) continue;
      // A ball resting with its centre 1 above the floor and rising 25.2 has its top at 27.2, just
      // under this ray.
      const RayHit high = collision.Intersect({p.x, floorY + 27.5f, p.z}, dir);
      EXPECT_TRUE(high.hit) << "low wall at " << p.x << "," << floorY << "," << p.z << " dir " << k;
    }
  }
}

TEST_P(StageGeometry, RouteRidesOnFloorAndRampsHaveNoSlopedFaces) {
  const std::vector<meshgen::V3>& route = meshgen::CourseCentreLine(GetParam());
  for (size_t i = 1; i < route.size(); ++i) {
    // Drops and steps are crossed in the air; the rest is ridden.
    const meshgen::V3 a = route[i - 1], b = route[i];
    const bool ridden = std::hypot(b.x - a.x, b.z - a.z) > 5.0f && Down({a.x, a.y, a.z}) < 1.6f &&
                        Down({b.x, b.y, b.z}) < 1.6f;
    if (!ridden) continue;
    for (int s = 1; s < 10; ++s) {
      const float t = static_cast<float>(s) / 10.0f;
      const meshgen::V3 p = meshgen::Lerp(route[i - 1], route[i], t);
      // Starting 0.5 higher gives 1.5 over level floor. The limit of 2.5 leaves one more unit for
      // ramps, whose collision is stepped while the route runs straight between its points.
      const float d = Down({p.x, p.y + 0.5f, p.z});
      EXPECT_GT(d, 0.0f) << p.x << "," << p.z;
      EXPECT_LT(d, 2.5f) << p.x << "," << p.z;
    }
  }
  // Every collision face is level or upright, so the ray along the motion
  // only ever meets walls.
  const auto& pos = collision.Positions();
  const auto& idx = collision.Indices();
  for (size_t f = 0; f + 2 < idx.size(); f += 3) {
    const Vec3 a = pos[idx[f]], b = pos[idx[f + 1]], c = pos[idx[f + 2]];
    const float ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z, vx = c.x - a.x, vy = c.y - a.y, vz = c.z - a.z;
    const float nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
    const float len = std::sqrt(nx * nx + ny * ny + nz * nz);
    // The vertical share of the unit normal: 1 for a level face, 0 for an upright one, about 0.71
    // at 45 degrees. A triangle without area gives 0/0, and that NaN fails both comparisons, so it
    // is reported too.
    const float up = std::fabs(ny) / len;
    EXPECT_TRUE(up > 0.9999f || up < 1e-4f) << "sloped face " << f / 3;
  }
}

// The game holds the ball's centre 3 from a wall face and the ball is 1 in
// radius: the collision face lies 2 behind each drawn fence and step face, so
// a ball stopped there touches what is drawn.
TEST_P(StageGeometry, BallStopsTouchingTheDrawnWalls) {
  const meshgen::CourseGeometry g = meshgen::BuildGeometry(meshgen::Course(GetParam()));
  struct Face {
    meshgen::V3 a, b, inside;
  };
  std::vector<Face> faces;
  for (const meshgen::WallEdge& w : g.walls) faces.push_back({w.a, w.b, w.inside});
  for (const meshgen::StepEdge& s : g.steps) faces.push_back({s.a, s.b, s.lowSide});
  for (const Face& f : faces) {
    const meshgen::V3 along = f.b - f.a;
    const float length = std::hypot(along.x, along.z);
    if (length < 10.0f) continue;
    meshgen::V3 out{along.z / length, 0, -along.x / length};
    const meshgen::V3 mid = (f.a + f.b) * 0.5f;
    // The perpendicular may point either way, so it is turned to lead from the ball's side through
    // the face. For a face from (0,0) to (10,0) in x and z it starts as (0,-1); with the inside at
    // z = -5 the product is positive and it becomes (0,1).
    if ((f.inside.x - mid.x) * out.x + (f.inside.z - mid.z) * out.z > 0) out = out * -1.0f;
    // Starts 6 in front of the drawn face, so a collision face 2 behind it is met at 8.
    const Vec3 from{mid.x - out.x * 6.0f, mid.y + 1.0f, mid.z - out.z * 6.0f};
    const RayHit hit = collision.Intersect(from, {out.x, 0, out.z});
    ASSERT_TRUE(hit.hit) << mid.x << "," << mid.z;
    EXPECT_NEAR(hit.t, 8.0f, 0.05f) << "face at " << mid.x << "," << mid.y << "," << mid.z;
  }
}

TEST_P(StageGeometry, ItemsAndStandsSitAboveTheFloor) {
  std::istringstream in(ReadAll(Data().root / "txt" / ("stage" + std::to_string(GetParam() + 1) + "_item.txt")));
  const meshgen::StageCounts n = meshgen::CountsOf(GetParam());
  for (int i = 0; i < n.miniBalls + n.pins + n.knives + n.stands; ++i) {
    float x, y, z;
    in >> x >> y >> z;
    int kind = 0;
    // Only stands, the last group, carry a fourth value. It must be consumed here or the next
    // record would be read one token off.
    if (i >= n.miniBalls + n.pins + n.knives) in >> kind;
    const float d = Down({x, y, z});
    ASSERT_GT(d, 0.0f) << i;
    const bool knife = i >= n.miniBalls + n.pins && i < n.miniBalls + n.pins + n.knives;
    const bool stand = i >= n.miniBalls + n.pins + n.knives;
    const bool pin = i >= n.miniBalls && !knife && !stand;
    const float expected = knife ? 11.0f : (stand ? 1.0f : (pin ? meshgen::kPinLift : meshgen::kMiniBallLift));
    EXPECT_NEAR(d, expected, 0.6f) << "record " << i << " at " << x << "," << y << "," << z;
  }
}

INSTANTIATE_TEST_SUITE_P(AllStages, StageGeometry, ::testing::Values(0, 1, 2));

// The first stage rides through its walls; the others keep clear of them.
class LaterStageGeometry : public StageGeometry {};

TEST_P(LaterStageGeometry, WallRowIsClearAtGroundHeight) {
  for (float x = -456; x <= -400; x += 4) {
    for (float z = 167; z <= 233; z += 4) {
      const float d = Down({x, 12.0f, z});
      // From a height of 12, a spot is clear if nothing lies below or the first face is under y =
      // -3.
      EXPECT_TRUE(d < 0.0f || d > 15.0f) << x << "," << z;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(SecondAndThird, LaterStageGeometry, ::testing::Values(1, 2));
