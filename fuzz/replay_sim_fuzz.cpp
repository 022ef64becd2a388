// A replay read and then ridden: the ghost takes its start and its first
// frames through the control and physics of the stage it names, on the
// game's own data. Whatever the reader accepts must ride without a fault
// and keep the ball somewhere a ray can be cast from.
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "app/headless_game.h"
#include "app/startup.h"
#include "flow/run_world.h"
#include "flow/state_table.h"
#include "fuzz/replay_resign.h"
#include "platform/ray_mesh.h"
#include "player/ghost.h"
#include "player/player_physics.h"

namespace {
// Enough to leave the start, meet the first walls and stands, and stay fast.
constexpr std::int32_t kFramesRidden = 300;

struct Stages {
  HeadlessGame rig;
  ItemSet items[3];
  WallSet walls[3];
  GhostRider ghost;
};

// The game booted once, its stage meshes loaded, each stage's stands and
// walls as its intro sets them.
Stages& Loaded() {
  static Stages* stages = [] {
    if (chdir(QUINDLE_SOURCE_DIR) != 0) std::abort();
    auto* made = new Stages;
    Game& game = made->rig.game;
    StartGame(game);
    EnterState(game, GameState::TitleFadeOut);
    EnterState(game, GameState::StageSelect);
    for (int stage = 0; stage < 3; ++stage) {
      game.scenery.selectedStage = stage;
      EnterState(game, GameState::StageIntro);
      made->items[stage] = game.items;
      made->walls[stage] = game.walls;
      EnterState(game, GameState::StageSelect);
    }
    return made;
  }();
  return *stages;
}
}  // namespace

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size,
                                               std::size_t maxSize, unsigned int) {
  return fuzz::MutateAndResign(data, size, maxSize);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const auto replay = std::make_unique<Replay>();
  Stages& stages = Loaded();
  if (DecodeReplay(data, size, *replay) != ReplayProblem::None) return 0;
  Game& game = stages.rig.game;
  const int stage = replay->stage;
  game.scenery.selectedStage = stage;
  StartGhost(stages.ghost, *replay, stages.items[stage], stages.walls[stage]);
  BallWorld world = RunWorld(game);
  const std::int32_t frames = std::min(replay->frameCount, kFramesRidden);
  for (std::int32_t frame = 0; frame < frames; ++frame) {
    StepGhost(stages.ghost, *replay, world);
    if (!InsideCastRange(stages.ghost.player.position)) std::abort();
  }
  return 0;
}
