/*
 * Takes a booted headless game from the title through stage select, intro and run back to stage
 * select, by holding keys and stepping frames. PlayStage lets the autopilot steer, while ReplayRun
 * hands a recorded run to the game and only steps it. Each helper waits for one screen within a
 * frame budget and returns false when that runs out, and the caller then returns the report as far
 * as it was filled. One EnterKey goes through all the helpers of a run, since it remembers whether
 * Enter is down.
 */
#include "tools/bot/play_stage.h"

#include <cstdio>

#include "flow/run_replay.h"

namespace bot {
namespace {

// Enter acts only as a fresh press, so a press is always preceded by a frame
// with the key up.
class EnterKey {
 public:
  explicit EnterKey(HeadlessSystem& system) : system_(system) {}
  // Flips the key, so calling it every frame gives down, up, down: a fresh press every second
  // frame.
  void Press() { Set(!down_); }
  void Release() { Set(false); }

 private:
  void Set(bool down) {
    down_ = down;
    system_.SetKey(Key::Enter, down);
  }
  HeadlessSystem& system_;
  bool down_ = false;
};

GameState StateOf(const BotRig& rig) { return rig.game.flow.gameState; }

// Every key but Enter, whose edge the EnterKey keeps.
void ReleaseControls(HeadlessSystem& system) {
  for (const Key key : {Key::Escape, Key::Up, Key::Down, Key::Left, Key::Right, Key::Z,
                        Key::Space, Key::P, Key::G, Key::R}) {
    system.SetKey(key, false);
  }
}

// Title: the first entry starts the game (Down moves the cursor there).
bool LeaveTitle(BotRig& rig, EnterKey& enter, int budget) {
  for (int frame = 0; frame < budget; ++frame) {
    const GameState state = StateOf(rig);
    // The fade-out still belongs to the title; any other state means it has been left, so a game
    // already at stage select passes without a frame.
    if (state != GameState::Title && state != GameState::TitleFadeOut) return true;
    ReleaseControls(rig.system);
    const bool onStart = rig.game.screen.titleCursorY == 290.0f;
    if (state == GameState::Title && !onStart) {
      // Keeps Enter up while the cursor moves, so that the first Press on the start entry is a
      // fresh one.
      enter.Release();
      rig.system.SetKey(Key::Down, true);
    } else if (state == GameState::Title) {
      enter.Press();
    } else {
      enter.Release();
    }
    StepFrame(rig);
  }
  return false;
}

// Stage select: slide the row to the stage and wait there until it takes a key.
bool SlideToStage(BotRig& rig, EnterKey& enter, int stageIndex, int& budget) {
  // The budget is the caller's own variable: frames spent here are gone for its next attempt too.
  for (; budget > 0; --budget) {
    if (StateOf(rig) != GameState::StageSelect) return false;
    const SceneryState& scenery = rig.game.scenery;
    ReleaseControls(rig.system);
    // Arrow keys are held only while the row is at rest; during a slide every key is up.
    if (scenery.selectSlide == SelectSlide::AtRest) {
      if (scenery.selectedStage < stageIndex) {
        rig.system.SetKey(Key::Right, true);
      } else if (scenery.selectedStage > stageIndex) {
        rig.system.SetKey(Key::Left, true);
      } else if (rig.game.flow.fadeInDone != 0) {
        // Returns without stepping a frame, so the caller acts on the very state tested here.
        return true;
      }
    }
    enter.Release();
    StepFrame(rig);
  }
  return false;
}

// Then a fresh Enter at rest.
bool ChooseStage(BotRig& rig, EnterKey& enter, int stageIndex, int budget) {
  // If the game is still at stage select after a press, the row is checked again and Enter flipped
  // once more. The loop ends when the state changes or the budget runs out, and the return below
  // tells which.
  while (SlideToStage(rig, enter, stageIndex, budget)) {
    enter.Press();
    StepFrame(rig);
    // SlideToStage spends nothing when the row already rests on the stage, so this is what bounds
    // the loop.
    --budget;
  }
  return StateOf(rig) == GameState::StageIntro;
}

// True means only that the state was left, not which one followed; a caller that cares must check.
bool WaitWhile(BotRig& rig, EnterKey& enter, GameState state, int budget) {
  ReleaseControls(rig.system);
  enter.Release();
  for (int frame = 0; frame < budget && StateOf(rig) == state; ++frame) StepFrame(rig);
  return StateOf(rig) != state;
}

void TakeClock(const Game& game, RunReport& report) {
  report.seconds = game.clock.clockSeconds;
  // Joins two digits: 3 tenths and 7 hundredths give 37.
  report.hundredths = game.clock.clockTenths * 10 + game.clock.clockHundredths;
}

void TakeCounts(const Game& game, RunReport& report) {
  report.miniBalls = game.items.miniBallsTaken;
  report.pins = game.items.pinsTaken;
  report.knives = game.items.knivesTaken;
  report.wallsBroken = 0;
  for (const Wall& wall : game.walls.walls) report.wallsBroken += wall.broken != 0 ? 1 : 0;
}

std::int32_t CountPresent(const Item* items, int count) {
  std::int32_t present = 0;
  for (int i = 0; i < count; ++i) present += items[i].state == ItemState::Present ? 1 : 0;
  return present;
}

// Must run after the intro and before the first play frame, as it counts the items Present at that
// moment.
void TakePlaced(const Game& game, RunReport& report) {
  report.miniBallsPlaced = CountPresent(game.items.miniBalls, kMiniBallCapacity);
  report.pinsPlaced = CountPresent(game.items.pins, kPinCapacity);
  report.knivesPlaced = CountPresent(game.items.knives, kKnifeCapacity);
}

// The run itself: the autopilot holds the keys until the clock stops.
bool RideToGoal(BotRig& rig, const std::vector<Waypoint>& route, const PlayOptions& options,
                RunReport& report) {
  // A reference, so each Step sees where the last frame left the ball.
  const Player& player = rig.game.player;
  // The ball's position now becomes the start of the route's first leg.
  Autopilot autopilot(route, player.position.x, player.position.z, options.autopilot);
  for (int frame = 0; frame < options.playFrameBudget; ++frame) {
    if (rig.game.clock.racePhase == RacePhase::Stopped) break;
    const Controls controls = autopilot.Step(ViewOf(player));
    HoldControls(rig.system, controls);
    StepFrame(rig);
    ++report.playFrames;
    // Called after the frame, with the controls that were held during it.
    if (options.onPlayFrame) options.onPlayFrame(rig.game, controls);
  }
  report.recoveries = autopilot.Recoveries();
  report.nextWaypoint = autopilot.NextWaypoint();
  report.endX = player.position.x;
  report.endZ = player.position.z;
  ReleaseControls(rig.system);
  // Tested again because the clock may stop on the last frame of the budget.
  return rig.game.clock.racePhase == RacePhase::Stopped;
}

// After the goal: the banner, the score, the veil, the panel and the fade.
bool FinishAndReturn(BotRig& rig, EnterKey& enter, const PlayOptions& options,
                     RunReport& report) {
  const Game& game = rig.game;
  int frames = 0;
  while (game.screen.darkenPhase == DarkenPhase::Clear) {
    // Each wait in this method has the full budget to itself.
    if (++frames > options.screenFrameBudget) return false;
    StepFrame(rig);
  }
  // Set only once the screen begins to darken: if the clock stopped but the budget ran out before
  // that, the report still says no goal.
  report.goal = true;
  report.score = game.screen.results.runScore;
  TakeCounts(game, report);
  if (!WaitWhile(rig, enter, GameState::Playing, options.screenFrameBudget)) return false;
  for (frames = 0; StateOf(rig) == GameState::Goal; ++frames) {
    if (frames > options.screenFrameBudget) return false;
    enter.Press();  // the first shows every row, one at a full panel leaves
    StepFrame(rig);
  }
  enter.Release();
  // Leaving the result screen is not enough; the game must have arrived at stage select.
  return WaitWhile(rig, enter, GameState::Result, options.screenFrameBudget) && StateOf(rig) == GameState::StageSelect;
}

}  // namespace

RunReport PlayStage(BotRig& rig, int stage, const std::vector<Waypoint>& route,
                    const PlayOptions& options) {
  RunReport report;
  report.stage = stage;
  EnterKey enter(rig.system);
  const int budget = options.screenFrameBudget;
  if (!LeaveTitle(rig, enter, budget)) return report;
  // Stages count from 1 in the report and from 0 in the game's row, so stage 1 is index 0.
  if (!ChooseStage(rig, enter, stage - 1, budget)) return report;
  if (!WaitWhile(rig, enter, GameState::StageIntro, budget)) return report;
  TakePlaced(rig.game, report);
  const bool goal = RideToGoal(rig, route, options, report);
  TakeClock(rig.game, report);
  // Without a goal the counts are taken as they stand; otherwise FinishAndReturn takes them.
  if (!goal) {
    TakeCounts(rig.game, report);
    return report;
  }
  report.backAtSelect = FinishAndReturn(rig, enter, options, report);
  return report;
}

RunReport ReplayRun(BotRig& rig, const Replay& replay, const PlayOptions& options) {
  RunReport report;
  // A replay stores its stage from 0, the report from 1.
  report.stage = replay.stage + 1;
  EnterKey enter(rig.system);
  int budget = options.screenFrameBudget;
  if (!LeaveTitle(rig, enter, budget)) return report;
  // Only brings the row to rest on the stage, with no Enter: StartWatching starts the run instead.
  if (!SlideToStage(rig, enter, replay.stage, budget)) return report;
  StartWatching(rig.game, replay);
  if (!WaitWhile(rig, enter, GameState::StageIntro, options.screenFrameBudget)) return report;
  TakePlaced(rig.game, report);
  const Game& game = rig.game;
  // A run that reaches the goal does so on its last record.
  for (int frame = 0; frame <= replay.frameCount && game.clock.racePhase != RacePhase::Stopped; ++frame) {
    // The bound is inclusive: a replay of 100 frames may run 101 steps before it is given up.
    StepFrame(rig);
    ++report.playFrames;
    // The controls are empty because no key is held while a replay plays.
    if (options.onPlayFrame) options.onPlayFrame(game, Controls{});
  }
  report.endX = game.player.position.x;
  report.endZ = game.player.position.z;
  TakeClock(game, report);
  if (game.clock.racePhase != RacePhase::Stopped) {
    TakeCounts(game, report);
    return report;
  }
  report.backAtSelect = FinishAndReturn(rig, enter, options, report);
  return report;
}

std::string FormatReport(const RunReport& report) {
  char line[160];
  // Seconds and hundredths are padded to two digits: 5 and 7 print as 05.07.
  std::snprintf(line, sizeof line,
                "stage=%d goal=%d time=%02d.%02d score=%d mini=%d/%d pins=%d/%d knives=%d/%d "
                "walls=%d",
                report.stage, report.goal ? 1 : 0, report.seconds, report.hundredths,
                report.score, report.miniBalls, report.miniBallsPlaced, report.pins,
                report.pinsPlaced, report.knives, report.knivesPlaced, report.wallsBroken);
  return line;
}

// A kind with none placed counts as complete at 0 of 0, and broken walls play no part.
bool TookEverything(const RunReport& report) {
  return report.goal && report.miniBalls == report.miniBallsPlaced &&
         report.pins == report.pinsPlaced && report.knives == report.knivesPlaced;
}

}  // namespace bot
