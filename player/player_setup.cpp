#include "player/player_setup.h"

#include "assets/mesh_model.h"

namespace {

void LoadPlayerMeshes(Game& game) {
  Player& player = game.player;
  GraphicsDevice& device = game.Graphics();
  LoadMeshModel(device, "data/x_file/chara_a.x", player.charaMesh[0]);
  LoadMeshModel(device, "data/x_file/chara_b.x", player.charaMesh[1]);
  LoadMeshModel(device, "data/x_file/feather_a.x", player.featherMesh[0]);
  LoadMeshModel(device, "data/x_file/feather_b.x", player.featherMesh[1]);
  LoadMeshModel(device, "data/x_file/ball.x", player.ballMesh[IndexOf(BallKind::Normal)]);
  LoadMeshModel(device, "data/x_file/ball_b.x", player.ballMesh[IndexOf(BallKind::Winged)]);
  LoadMeshModel(device, "data/x_file/ball_c.x", player.ballMesh[IndexOf(BallKind::Heavy)]);
  LoadMeshModel(device, "data/x_file/ball_d.x", player.ballMesh[IndexOf(BallKind::Fast)]);
}

void PlaceOnStageStart(Game& game) {
  Player& player = game.player;
  const Vec3 start = StageStartPoint(game.scenery.selectedStage);
  player.position = start;
  player.riderPosition = start;
  player.heading = 0.0f;
  player.ballKind = BallKind::Normal;
  player.speed = 0.0;
  player.hopping = 0;
}
}  // namespace

void PreparePlayer(Game& game) {
  switch (game.flow.gameState) {
    case GameState::Title:
      LoadPlayerMeshes(game);
      PlacePlayerOnTitle(game);
      break;
    case GameState::StageIntro:
      PlaceOnStageStart(game);
      break;
    default:
      break;
  }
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

void PlacePlayerOnTitle(Game& game) {
  constexpr Vec3 kTitlePoint{0.0f, 1.5f, 0.0f};
  game.player.position = kTitlePoint;
  game.player.riderPosition = kTitlePoint;
}
