#include "tools/shot/screen_tour.h"

#include <stb/stb_image_write.h>

#include <cstdlib>
#include <filesystem>

#include "app/screenshot.h"
#include "app/startup.h"
#include "app/headless_game.h"
#include "flow/notice.h"
#include "flow/panels.h"
#include "flow/split_times.h"
#include "flow/step_time.h"
#include "platform/headless/headless_system.h"
#include "platform/sdl/gl_graphics.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/silent_audio.h"
#include "tools/bot/autopilot.h"
#include "tools/bot/bot_rig.h"
#include "tools/bot/route_source.h"

namespace shot {
namespace {

// Frames into each stage's run at which its picture is taken.
constexpr int kPlayShotFrames[3] = {700, 260, 1400};
constexpr int kRideFrameBudget = 180 * 1000 / kStepMs;

// A little way before the second split point, with its banner ahead.
bool NearNextSplitPoint(const SplitState& splits, const Vec3& position) {
  if (splits.run.passed != 1 || splits.gates.count < 2) return false;
  const SplitGate& gate = splits.gates.gates[1];
  const float along = (position.x - gate.centre.x) * gate.forwardX + (position.z - gate.centre.z) * gate.forwardZ;
  return along > -30.0f && along < -25.0f;
}

class Tour {
 public:
  Tour(SdlPlatform& window, const std::string& outDir)
      : window_(window), outDir_(outDir), game_(MakePlatform(window)) {
    system_.calendarSeconds = 20261218u;
    system_.nowUs = 1000000;
  }

  int Run() {
    if (!StartGame(game_, nullptr, window_.Services().system)) closing_ = true;
    Frames(90);
    Save("title");
    PressEscape(game_);
    Frames(2);
    Save("quit_question");
    PressEscape(game_);
    OptionsPages();
    Press(Key::Enter);
    Frames(128 + 80);  // fade to white, then the stage select fades in
    Save("select_stage1");
    PressEscape(game_);
    Frames(2);
    Save("leave_select");
    PressEscape(game_);
    for (int stage = 0; stage < 3; ++stage) {
      PlayStage(stage);
      if (stage == 0) TourTheRecordRun();
      if (stage == 0) TourSplitTimes();
      if (stage < 2) {
        Hold(Key::Right, 75);
        Frames(40);
        Save("select_stage" + std::to_string(stage + 2));
      }
    }
    TourARetry();
    ShutdownGame(game_);
    return saved_;
  }

  bool Closing() const { return closing_; }

 private:
  Platform MakePlatform(SdlPlatform& window) {
    Platform platform = window.Services();
    platform.system = &system_;
    platform.audio = &silence_;
    return platform;
  }

  // Once the window is asked to close (or an end signal comes) the rest of
  // the script runs through without a frame or a picture.
  void Frame() {
    if (closing_) return;
    // Keep the real window responsive; of its events only a close matters.
    for (SystemEvent event = window_.Services().system->PollEvent(); event != SystemEvent::None;
         event = window_.Services().system->PollEvent()) {
      if (event == SystemEvent::CloseRequested) closing_ = true;
    }
    if (!closing_) StepOnFixedClock(system_, game_);
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }

  void Press(Key key) {
    system_.SetKey(key, true);
    Frame();
    system_.SetKey(key, false);
    Frame();
  }

  void Hold(Key key, int frames) {
    system_.SetKey(key, true);
    Frames(frames);
    system_.SetKey(key, false);
  }

  void Save(const std::string& name) {
    if (closing_) return;
    Image picture;
    GlGraphics* graphics = window_.Graphics();
    if (graphics == nullptr || !graphics->ReadBackBuffer(picture)) return;
    const std::string path = (std::filesystem::path(outDir_) / (name + ".png")).string();
    if (stbi_write_png(path.c_str(), picture.width, picture.height, 4, picture.rgba.data(),
                       picture.width * 4) != 0) {
      ++saved_;
    }
  }

  // The title's OPTIONS entry and each page of the screen, then back to START.
  void OptionsPages() {
    Frames(30);
    Press(Key::Down);
    Frames(10);
    Save("title_options");
    Press(Key::Enter);
    Save("options_display");
    Press(Key::Right);
    Press(Key::Down);
    Save("options_sound");
    Press(Key::Up);
    Press(Key::Right);
    for (int row = 0; row < 5; ++row) Press(Key::Down);
    Press(Key::Enter);  // waiting for Accelerate's new key
    Save("options_controls");
    PressEscape(game_);
    for (int row = 0; row < 5; ++row) Press(Key::Up);
    Press(Key::Right);
    Press(Key::Down);
    Save("options_game");
    PressEscape(game_);
    Frames(30);
    Press(Key::Up);
    Frames(10);
  }

  // The last stage once more, retried from the pause: its fly-in offers the skip.
  void TourARetry() {
    Press(Key::Enter);
    Frames(240);
    PressEscape(game_);
    Press(Key::Down);  // Retry
    Press(Key::Enter);
    Frames(30);
    Save("intro_retry");
  }

  // Back on the first stage after its first run: its record run can be
  // watched, and G switches its ghost.
  void TourTheRecordRun() {
    Save("select_record");
    Press(Key::G);
    Frames(10);
    Save("notice_ghost");
    Press(Key::G);
    // At the tour's own time, and with its out folder standing for home, so
    // the notice reads the same wherever and whenever the tour runs.
    const std::string folder = (std::filesystem::path(outDir_) / "Pictures").string();
    const std::string path = SaveScreenshot(*window_.Graphics(), folder, system_.calendarSeconds);
    ShowNotice(game_, ScreenshotNotice(path, outDir_));
    Frames(10);
    Save("notice_screenshot");
    Frames(kNoticeFrames);
    Press(Key::R);
    Frames(240 + 400);
    Save("replay");
    Press(Key::Enter);
    Frames(128 + 60);
  }

  // The first stage again, ridden a little differently, against its record
  // run: a split as it is passed, the result panel's list, and the best
  // possible time on stage select.
  void TourSplitTimes() {
    bot::AutopilotSettings settings;
    settings.turningSpeed = 0.25f;
    PlayStage(0, settings, true);
  }

  void PlayStage(int stage, const bot::AutopilotSettings& settings = {}, bool splitShots = false) {
    const std::string n = std::to_string(stage + 1);
    Press(Key::Enter);
    Frames(150);
    if (stage == 0 && !splitShots) Save("intro");
    Frames(90);  // the rest of the fly-in
    if (stage == 0 && !splitShots) {
      Frames(55);  // play fades in; the ball waits before the start line
      Save("play_start");
    }
    // Ride the stage as the bot does, taking the picture a while into the run.
    std::vector<bot::Waypoint> route;
    bot::RouteForStage(stage + 1, route);
    const Vec3 start = game_.player.position;
    bot::Autopilot pilot(route, start.x, start.z, settings);
    const int shotFrame = splitShots ? -1 : kPlayShotFrames[stage];
    bool bannerSaved = false;
    for (int frame = 0; frame < kRideFrameBudget && !closing_ && game_.flow.gameState == GameState::Playing;
         ++frame) {
      bot::HoldControls(system_, pilot.Step(bot::ViewOf(game_.player)));
      Frame();
      if (frame == shotFrame) Save("play_stage" + n);
      const SplitNotice& notice = game_.splits.notice;
      if (splitShots && notice.gate == 1 && notice.stepsLeft == kSplitNoticeSteps - 20) Save("splits_in_play");
      if (splitShots && !bannerSaved && NearNextSplitPoint(game_.splits, game_.player.position)) {
        Save("splits_banner");
        bannerSaved = true;
      }
      if (frame == shotFrame && stage == 0) {
        PressEscape(game_);
        Frames(2);
        Save("pause");
        PressEscape(game_);
      }
    }
    system_.ReleaseAllKeys();
    // The whole tally, and its prompt in the blink's on phase.
    for (int frame = 0; frame < 2000 && !closing_ && game_.screen.tallyPhase != TallyPhase::AllShown; ++frame) {
      Frame();
    }
    Frames(5);
    if (stage == 0) Save(splitShots ? "splits_result" : "result");
    Press(Key::Enter);
    Frames(128 + 60);
    if (splitShots) Save("splits_stage_select");
  }

  SdlPlatform& window_;
  std::string outDir_;
  HeadlessSystem system_;
  SilentAudio silence_;
  Game game_;
  int saved_ = 0;
  bool closing_ = false;
};

}  // namespace

int RunScreenTour(const std::string& outDir, int windowWidth, int windowHeight, bool& closed) {
  closed = false;
  std::filesystem::create_directories(outDir);
  // The tour is silent; keep OpenAL from probing for a sound card.
  setenv("ALSOFT_DRIVERS", "null", 0);
  SdlPlatform window;
  DisplaySettings display;
  if (windowWidth > 0 && windowHeight > 0) {
    display.windowWidth = windowWidth;
    display.windowHeight = windowHeight;
  }
  display.renderScale = 1.0f;  // the same picture on every renderer
  if (!window.OpenQuietly(display)) return -1;
  int saved = 0;
  {
    Tour tour(window, outDir);
    saved = tour.Run();
    closed = tour.Closing();
  }
  window.Close();
  return saved;
}

}  // namespace shot
