/*
 * Builds small collision and drawing models and runs the player's part of a game update on them.
 * FixtureMesh gathers corners and indices until Build turns them into rays, SetCollision hands the
 * model to the game, and Step then moves the player over it.
 */
#include "tests/support/player_fixture.h"

#include "flow/control_scope.h"
#include "flow/input.h"
#include "flow/player_scene.h"
#include "flow/run_world.h"
#include "player/player_control.h"
#include "player/player_physics.h"

FixtureMesh& FixtureMesh::Quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d) {
  // Taken before the corners are added, so the indices point at this quad's own four: a second
  // quad gets 4, 5, 6 and 4, 6, 7.
  const std::uint32_t first = static_cast<std::uint32_t>(positions_.size());
  positions_.insert(positions_.end(), {a, b, c, d});
  indices_.insert(indices_.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
  return *this;
}

FixtureMesh& FixtureMesh::Floor(float y, float half) {
  // In this corner order (b - a) x (c - a) points up, along +y.
  return Quad({-half, y, -half}, {-half, y, half}, {half, y, half}, {half, y, -half});
}

FixtureMesh& FixtureMesh::WallAcrossZ(float z, float half) {
  return Quad({-half, -half, z}, {-half, half, z}, {half, half, z}, {half, -half, z});
}

FixtureMesh& FixtureMesh::Box(const Vec3& h) {
  const Vec3 c[8] = {{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z},
                     {-h.x, -h.y, h.z},  {h.x, -h.y, h.z},  {h.x, h.y, h.z},  {-h.x, h.y, h.z}};
  Quad(c[0], c[1], c[2], c[3]);  // front (-z)
  Quad(c[5], c[4], c[7], c[6]);  // back (+z)
  Quad(c[4], c[0], c[3], c[7]);  // left
  Quad(c[1], c[5], c[6], c[2]);  // right
  Quad(c[3], c[2], c[6], c[7]);  // top
  return Quad(c[4], c[5], c[1], c[0]);  // bottom
}

MeshModel FixtureMesh::Build() const {
  MeshModel model;
  model.rays = std::make_unique<RayMesh>();
  model.rays->Build(positions_, indices_);
  return model;
}

MeshModel DrawableModel(GraphicsDevice& device) {
  MeshData data;
  data.positions = {{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}};
  data.normals = {{0.0f, 0.0f, -1.0f}, {0.0f, 0.0f, -1.0f}, {0.0f, 0.0f, -1.0f}};
  data.texCoords = {0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f};
  data.indices = {0, 1, 2};
  MeshSubset subset;
  subset.indexCount = 3;
  data.subsets.push_back(subset);
  MeshModel model;
  model.mesh = device.CreateMesh(data);
  model.materialCount = 1;
  model.materials.resize(1);
  model.textures.assign(1, kNoTexture);
  return model;
}

// Both references point into this rig's own headless game, which is declared first and so exists
// before they are bound.
PlayerRig::PlayerRig() : game(headless.game), player(headless.game.player) {
  game.flow.gameState = GameState::Playing;
}

void PlayerRig::SetCollision(MeshModel model) {
  // Goes to the stage selected at the time of the call, so select the stage first.
  game.meshes.stageCollisionMesh[game.scenery.selectedStage] = std::move(model);
}

void PlayerRig::Step() {
  game.input = SampleInput(game.System(), game.input);
  UpdatePlayerControl(game.player, game.playerExtras, game.input, ControlScopeFor(game.flow.gameState));
  UpdatePlayerPhysics(game);
  StepPlayerPose(game);
}
