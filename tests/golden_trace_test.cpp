// The golden trace: a scripted headless game through every screen and all
// three stages, with every draw call and sound call of every frame folded
// into one digest per run and screen, plus each run's result and
// the score file's bytes. A change meant to keep behaviour keeps every digest.
//
// To take new digests after a change of behaviour on purpose:
//   QUINDLE_UPDATE_GOLDEN=1 ./build/quindle_tests --gtest_filter='GoldenTrace.*'
// rewrites tests/golden/trace_digests.txt; say in the commit why they changed.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/message_loop.h"
#include "app/startup.h"
#include "flow/frame_driver.h"
#include "flow/step_time.h"
#include "flow/state_table.h"
#include "tests/support/ride_stage_one.h"
#include "tests/support/headless_game.h"
#include "tests/support/trace_digest.h"
#include "tools/bot/autopilot.h"
#include "tools/bot/bot_rig.h"
#include "tools/bot/route_source.h"

namespace {

namespace fs = std::filesystem;

const char* NameOf(GameState state) { return HandlersOf(state).name; }

const fs::path kSourceDir = QUINDLE_SOURCE_DIR;
const fs::path kDigestFile = kSourceDir / "tests/golden/trace_digests.txt";

// Runs the scripted game and keeps one digest per (run, screen). With more
// than one picture per step, the pictures after a frame's own are made and
// drawn as a faster display would between two steps, and left out of the
// digests.
class TraceRun {
 public:
  explicit TraceRun(int picturesPerStep = 1) : picturesPerStep_(picturesPerStep) {
    CopyGameData(dir_);
    // The records the run starts from are the trace's own, not whatever a
    // player left in the checkout.
    fs::copy_file(kSourceDir / "tests/golden/score_start.txt",
                  dir_.Path() / "data/txt/score.txt", fs::copy_options::overwrite_existing);
  }

  std::map<std::string, std::string> Run() {
    StartGame(game_.game);
    segment_ = "boot";
    Fold();
    PlayTitle();
    for (int stage = 1; stage <= 3; ++stage) PlayStage(stage);
    ShutdownGame(game_.game);
    segment_ = "shutdown";
    Fold();
    std::map<std::string, std::string> out;
    for (const auto& [name, digest] : digests_) out[name] = digest.Hex() + " " + std::to_string(digest.Frames());
    for (const auto& [name, line] : lines_) out[name] = line;
    return out;
  }

 private:
  Game& game() { return game_.game; }
  HeadlessSystem& system() { return game_.system; }
  GameState State() { return game().flow.gameState; }

  void Frame() {
    segment_ = "run" + std::to_string(run_) + "/" + NameOf(State());
    game_.StepFrame();
    Fold();
    for (int i = 1; i < picturesPerStep_; ++i) {
      AdvancePicture(game(), game().picture);
      DrawFrame(game());
    }
    game_.graphics.ClearCalls();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  void Hold(Key key, bool down) { system().SetKey(key, down); }
  void Tap(Key key) {
    Hold(key, true);
    Frame();
    Hold(key, false);
    Frame();
  }
  void FramesUntil(GameState state, int budget) {
    for (int i = 0; i < budget && State() != state; ++i) Frame();
    ASSERT_EQ(State(), state) << "stuck in " << NameOf(game().flow.gameState);
  }

  // Everything the devices recorded since the last fold, and the questions asked.
  void Fold() {
    TraceDigest& digest = digests_[segment_];
    for (const DrawCall& call : game_.graphics.calls) digest.AddDrawCall(call);
    for (const HeadlessAudio::Call& call : game_.audio.calls) digest.AddSoundCall(call);
    digest.AddInt(static_cast<int>(game_.game.panels.open));
    digest.AddInt(game_.graphics.presentCount);
    digest.EndFrame();
    game_.graphics.ClearCalls();
    game_.audio.ClearCalls();
  }

  void PlayTitle() {
    Frames(40);
    // Up moves the cursor round to the last entry, EXIT; Enter there asks,
    // and No (the default, taken by a fresh Enter) stays.
    Hold(Key::Up, true);
    Frames(3);
    Hold(Key::Up, false);
    Tap(Key::Enter);
    ASSERT_EQ(game().panels.open, Panel::QuitQuestion);
    Frames(5);
    Tap(Key::Enter);
    ASSERT_EQ(game().panels.open, Panel::None);
    // Escape asks too; N answers No.
    ASSERT_TRUE(HandleSystemEvent(game(), SystemEvent::EscapePressed));
    ASSERT_EQ(game().panels.open, Panel::QuitQuestion);
    Frames(3);
    Tap(Key::N);
    ASSERT_EQ(game().panels.open, Panel::None);
    ASSERT_FALSE(game().flow.quitRequested);
    Frames(25);
    // Down moves it round from EXIT to START.
    Hold(Key::Down, true);
    Frames(3);
    Hold(Key::Down, false);
    Frames(5);
    // Enter held from the title through the fade and into stage select.
    Hold(Key::Enter, true);
    FramesUntil(GameState::StageSelect, 400);
    Frames(70);
    ASSERT_EQ(State(), GameState::StageSelect) << "a held Enter must not start the stage";
    Hold(Key::Enter, false);
    // Slide right and back.
    Hold(Key::Right, true);
    Frames(2);
    Hold(Key::Right, false);
    Frames(10);
    Tap(Key::Enter);  // while sliding: ignored
    FramesUntil(GameState::StageSelect, 1);
    Frames(70);
    Hold(Key::Left, true);
    Frames(2);
    Hold(Key::Left, false);
    Frames(80);
  }

  void ChooseStage(int stage) {
    for (int budget = 0; budget < 600 && game().scenery.selectedStage != stage - 1; ++budget) {
      const bool atRest = game().scenery.selectSlide == SelectSlide::AtRest;
      Hold(Key::Right, atRest && game().scenery.selectedStage < stage - 1);
      Hold(Key::Left, atRest && game().scenery.selectedStage > stage - 1);
      Frame();
    }
    Hold(Key::Right, false);
    Hold(Key::Left, false);
    while (game().scenery.selectSlide != SelectSlide::AtRest || !game().flow.fadeInDone) Frame();
    Frames(3);
    Tap(Key::Enter);
    ASSERT_EQ(State(), GameState::StageIntro);
  }

  void Ride(int stage) {
    std::vector<bot::Waypoint> route;
    ASSERT_TRUE(bot::RouteForStage(stage, route));
    const Player& player = game().player;
    bot::Autopilot autopilot(route, player.position.x, player.position.z);
    for (int frame = 0; frame < 180 * 1000 / static_cast<int>(kStepMs) && game().clock.racePhase != RacePhase::Stopped; ++frame) {
      if (stage == 1 && frame == 400) PauseAWhile();
      bot::HoldControls(system(), autopilot.Step(bot::ViewOf(player)));
      Hold(Key::P, frame >= 300 && frame < 360);  // the music silenced a while
      Frame();
    }
    ASSERT_EQ(game().clock.racePhase, RacePhase::Stopped) << "stage " << stage << " not finished";
    system().ReleaseAllKeys();
  }

  // Escape opens the pause panel; the cursor goes down and back, and a fresh
  // Enter on Continue rides on.
  void PauseAWhile() {
    system().ReleaseAllKeys();
    ASSERT_TRUE(HandleSystemEvent(game(), SystemEvent::EscapePressed));
    ASSERT_EQ(game().panels.open, Panel::Pause);
    Frames(10);
    Tap(Key::Down);
    Tap(Key::Up);
    Frames(20);
    Tap(Key::Enter);
    ASSERT_EQ(game().panels.open, Panel::None);
  }

  void PlayStage(int stage) {
    run_ = stage;
    ChooseStage(stage);
    FramesUntil(GameState::Playing, 300);
    Ride(stage);
    FramesUntil(GameState::Goal, 1200);
    RecordResult(stage);
    Frames(20);
    Tap(Key::Enter);  // the tally jumps to its fifth row
    while (game().screen.tallyPhase < TallyPhase::AllShown) Frame();
    Frames(30);
    Tap(Key::Enter);
    FramesUntil(GameState::Result, 1);
    FramesUntil(GameState::StageSelect, 400);
    Frames(10);
    TraceDigest scoreFile;
    std::ifstream in(dir_.Path() / "data/txt/score.txt", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    scoreFile.AddBytes(bytes.data(), bytes.size());
    lines_["run" + std::to_string(stage) + "/score.txt"] = scoreFile.Hex();
  }

  // The run's clock, score and pick-ups as the goal panel shows them.
  void RecordResult(int stage) {
    const RaceClock& clock = game().clock;
    const ItemSet& items = game().items;
    char line[160];
    std::snprintf(line, sizeof line, "time=%02d.%d%d score=%d mini=%d pins=%d knives=%d",
                  clock.clockSeconds, clock.clockTenths, clock.clockHundredths,
                  game().screen.results.runScore, items.miniBallsTaken, items.pinsTaken,
                  items.knivesTaken);
    lines_["run" + std::to_string(stage) + "/result"] = line;
  }

  ScopedDataDir dir_;
  HeadlessGame game_;
  int picturesPerStep_;
  int run_ = 0;
  std::string segment_;
  std::map<std::string, TraceDigest> digests_;
  std::map<std::string, std::string> lines_;
};

std::map<std::string, std::string> ReadDigests() {
  std::map<std::string, std::string> out;
  std::ifstream in(kDigestFile);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    const std::size_t space = line.find(' ');
    if (space == std::string::npos) continue;
    out[line.substr(0, space)] = line.substr(space + 1);
  }
  return out;
}

void WriteDigests(const std::map<std::string, std::string>& digests) {
  std::ofstream out(kDigestFile);
  out << "# Golden trace digests: segment, digest (and frames, for screens).\n"
         "# Regenerate only for a change of behaviour on purpose (see tests/golden_trace_test.cpp).\n";
  for (const auto& [name, value] : digests) out << name << ' ' << value << '\n';
}

}  // namespace

TEST(GoldenTrace, EveryScreenAndStageMatchesItsDigest) {
  std::map<std::string, std::string> actual;
  {
    TraceRun run;
    actual = run.Run();
  }
  if (HasFailure()) return;
  const char* update = std::getenv("QUINDLE_UPDATE_GOLDEN");
  if (update != nullptr && std::strcmp(update, "1") == 0) {
    WriteDigests(actual);
    GTEST_SKIP() << "wrote " << kDigestFile;
  }
  const std::map<std::string, std::string> expected = ReadDigests();
  ASSERT_FALSE(expected.empty()) << "no digests in " << kDigestFile;
  std::ostringstream now;
  for (const auto& [name, value] : actual) now << name << ' ' << value << '\n';
  EXPECT_EQ(expected, actual) << "the trace changed; today's digests:\n" << now.str();
}

// The picture is made from the game and changes nothing of it: made again and
// again between two steps, the game goes on exactly as with one picture a step.
TEST(GoldenTrace, MorePicturesThanStepsChangeNothing) {
  const std::map<std::string, std::string> expected = ReadDigests();
  ASSERT_FALSE(expected.empty()) << "no digests in " << kDigestFile;
  TraceRun run(3);
  const std::map<std::string, std::string> actual = run.Run();
  if (HasFailure()) return;
  EXPECT_EQ(expected, actual);
}
