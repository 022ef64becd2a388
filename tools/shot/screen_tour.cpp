#include "tools/shot/screen_tour.h"

#include <stb/stb_image_write.h>

#include <cstdlib>
#include <filesystem>

#include "app/startup.h"
#include "flow/frame_driver.h"
#include "flow/race_clock.h"
#include "platform/headless/headless_system.h"
#include "platform/sdl/gl_graphics.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/silent_audio.h"

namespace shot {
namespace {

std::uint32_t FixedCalendarTime() { return 20261218u; }

class Tour {
 public:
  Tour(SdlPlatform& window, const std::string& outDir)
      : window_(window), outDir_(outDir), game_(MakePlatform(window)) {
    game_.calendarTime = &FixedCalendarTime;
    system_.nowMs = 1000;
  }

  int Run() {
    StartGame(game_);
    Frames(90);
    Save("title");
    Press(Key::Enter);
    Frames(128 + 80);  // fade to white, then the stage select fades in
    Save("select_stage1");
    for (int stage = 0; stage < 3; ++stage) {
      PlayStage(stage);
      if (stage < 2) {
        Hold(Key::Right, 75);
        Frames(40);
        Save("select_stage" + std::to_string(stage + 2));
      }
    }
    ShutdownGame(game_);
    return saved_;
  }

 private:
  Platform MakePlatform(SdlPlatform& window) {
    Platform platform = window.Services();
    platform.system = &system_;
    platform.audio = &silence_;
    return platform;
  }

  void Frame() {
    system_.nowMs += 16;
    // Keep the real window responsive; its events mean nothing to the tour.
    while (window_.Services().system->PollEvent() != SystemEvent::None) {
    }
    FrameDriver(game_);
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
    Image picture;
    GlGraphics* graphics = window_.Graphics();
    if (graphics == nullptr || !graphics->ReadBackBuffer(picture)) return;
    const std::string path = (std::filesystem::path(outDir_) / (name + ".png")).string();
    if (stbi_write_png(path.c_str(), picture.width, picture.height, 4, picture.rgba.data(),
                       picture.width * 4) != 0) {
      ++saved_;
    }
  }

  void PlayStage(int stage) {
    const std::string n = std::to_string(stage + 1);
    Press(Key::Enter);
    Frames(150);
    if (stage == 0) Save("intro");
    Frames(90 + 48);  // the rest of the fly-in and the white fade-in
    system_.SetKey(Key::Z, true);
    Frames(150);
    Save("play_stage" + n);
    Frames(100);
    system_.SetKey(Key::Z, false);
    // The tour is about pictures, not riding: carry the ball to the goal.
    game_.player.position = GoalPoint(stage);
    Frames(255 + 150 + 620);  // goal banner, veil, the whole tally
    if (stage == 0) Save("result");
    Press(Key::Enter);
    Frames(128 + 60);
  }

  Vec3 GoalPoint(int stage) const {
    const Vec3 points[3] = {{-425.0f, 30.0f, -10.0f}, {400.0f, 30.0f, 420.0f},
                            {-390.0f, 30.0f, -150.0f}};
    return points[stage];
  }

  SdlPlatform& window_;
  std::string outDir_;
  HeadlessSystem system_;
  SilentAudio silence_;
  Game game_;
  int saved_ = 0;
};

}  // namespace

int RunScreenTour(const std::string& outDir) {
  std::filesystem::create_directories(outDir);
  // The tour is silent; keep OpenAL from probing for a sound card.
  setenv("ALSOFT_DRIVERS", "null", 0);
  SdlPlatform window;
  if (!window.OpenQuietly()) return -1;
  int saved = 0;
  {
    Tour tour(window, outDir);
    saved = tour.Run();
  }
  window.Close();
  return saved;
}

}  // namespace shot
