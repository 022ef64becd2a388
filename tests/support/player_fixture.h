#pragma once
#include <cstdint>
#include <vector>

#include "assets/mesh_model.h"
#include "tests/support/headless_game.h"

// Triangles gathered into a ray-cast-only model, for collision fixtures.
class FixtureMesh {
 public:
  // Two triangles a-b-c and a-c-d.
  FixtureMesh& Quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d);
  // A level square of the given half size, centred on (0, y, 0).
  FixtureMesh& Floor(float y, float half = 400.0f);
  // A square rising at z across x, facing the ball that comes from -z.
  FixtureMesh& WallAcrossZ(float z, float half = 400.0f);
  // A closed box centred on the origin.
  FixtureMesh& Box(const Vec3& halfSize);
  MeshModel Build() const;

 private:
  std::vector<Vec3> positions_;
  std::vector<std::uint32_t> indices_;
};

// A model that draws on the headless device (one subset) and has no rays.
MeshModel DrawableModel(GraphicsDevice& device);

// A game in Playing with the given collision mesh under the selected stage.
struct PlayerRig {
  PlayerRig();
  void SetCollision(MeshModel model);
  void Hold(Key key, bool down = true) { headless.system.SetKey(key, down); }
  // One update as the state machine runs it, then the pose step that builds
  // the heading matrix the next update moves along.
  void Step();

  HeadlessGame headless;
  Game& game;
  Player& player;
};
