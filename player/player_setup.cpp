#include "player/player_setup.h"

#include <array>
#include <cstddef>
#include <iterator>
#include <utility>

#include "assets/mesh_model.h"
#include "player/run_start.h"

namespace {

// The performer's meshes in loading order.
constexpr const char* kPlayerMeshFiles[] = {
    "data/x_file/chara_a.x",   "data/x_file/chara_b.x", "data/x_file/feather_a.x",
    "data/x_file/feather_b.x", "data/x_file/ball.x",    "data/x_file/ball_b.x",
    "data/x_file/ball_c.x",    "data/x_file/ball_d.x",
};

// The model each row of kPlayerMeshFiles goes into, in the same order.
auto PlayerMeshSlots(Player& player) {
  return std::array{&player.riderMesh[0],
                    &player.riderMesh[1],
                    &player.wingMesh[0],
                    &player.wingMesh[1],
                    &player.ballMesh[IndexOf(BallKind::Normal)],
                    &player.ballMesh[IndexOf(BallKind::Winged)],
                    &player.ballMesh[IndexOf(BallKind::Heavy)],
                    &player.ballMesh[IndexOf(BallKind::Fast)]};
}

static_assert(std::tuple_size_v<decltype(PlayerMeshSlots(std::declval<Player&>()))> ==
              std::size(kPlayerMeshFiles));

}  // namespace

void LoadPlayerMeshes(GraphicsDevice& device, Player& player, FilesAhead* ahead) {
  const auto slots = PlayerMeshSlots(player);
  for (std::size_t i = 0; i < slots.size(); ++i) {
    LoadMeshModel(device, kPlayerMeshFiles[i], *slots[i], MeshUse::Drawn, ahead);
  }
}

void PlaceOnStageStart(Player& player, PlayerExtras& extras, int stage) {
  const Vec3 start = StageStartPoint(stage);
  player.position = start;
  player.riderPosition = start;
  player.heading = 0.0f;
  player.ballKind = BallKind::Normal;
  player.speed = 0.0;
  player.hopping = false;
  // Nothing of the title or an earlier run rides into this one, so a run is
  // the stage and its inputs alone and its replay can prove itself.
  ApplyRunStart(StageRunStart(), player, extras);
}

void ListPlayerMeshFiles(std::vector<std::string>& files) {
  files.insert(files.end(), std::begin(kPlayerMeshFiles), std::end(kPlayerMeshFiles));
}

Vec3 StageStartPoint(int stage) {
  // The second stage starts high up and drops onto the course.
  switch (stage) {
    case 1:
      return {0.0f, 15.5f, -30.0f};
    case 2:
      return {0.0f, 1.2f, -30.0f};
    default:
      return {0.0f, 1.5f, -30.0f};
  }
}

void PlacePlayerOnTitle(Player& player) {
  constexpr Vec3 kTitlePoint{0.0f, 1.5f, 0.0f};
  player.position = kTitlePoint;
  player.riderPosition = kTitlePoint;
}
