/*
 * Turns the game's settings into what the display needs, at start-up and again while the game
 * runs. DisplayOf only builds a value and changes nothing, and ApplyDisplay hands that value to
 * the platform and then retimes the frame clock.
 */
#include "app/apply_display.h"

#include "app/records_location.h"
#include "app/user_files.h"
#include "flow/frame_clock.h"
#include "platform/sdl/sdl_platform.h"

DisplaySettings DisplayOf(const Settings& settings) {
  DisplaySettings display;
  display.fullscreen = settings.fullscreen;
  display.windowWidth = settings.windowWidth;
  display.windowHeight = settings.windowHeight;
  display.shape = settings.aspect;
  display.renderScale = settings.renderScale;
  display.vsync = settings.vsync;
  display.antiAliasing = settings.antiAliasing;
  display.anisotropy = settings.anisotropy;
  display.programCacheFile = ProgramCacheFile(ProcessUserFolders());
  // The desktop entry's icon, kept with the data (the working directory is
  // the folder above it by now).
  display.iconFile = "data/img/app_icon.png";
  return display;
}

void ApplyDisplay(Game& game, SdlPlatform& platform) {
  platform.ApplyDisplay(DisplayOf(game.settings));
  // Comes after the platform has taken the new settings, so Pacing() answers for the display as it
  // now is.
  game.flow.frameClock.frameIntervalUs =
      FrameIntervalUs(game.settings.frameCap, game.settings.vsync, platform.Pacing());
}
