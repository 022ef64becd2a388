#pragma once
#include <memory>

#include "platform/display_settings.h"
#include "platform/platform.h"

class GlGraphics;

// The real platform: an SDL2 window with an OpenGL 3.3 core device, OpenAL
// Soft sound, SDL keyboard, clock and message boxes.
class SdlPlatform {
 public:
  SdlPlatform();
  ~SdlPlatform();
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  // Opens the 640 x 480 window and the devices. On a device failure shows the
  // "ERROR" message box and returns false. A missing sound device is no failure:
  // the game then plays silent.
  bool Open(const DisplaySettings& display = DisplaySettings{});
  // The same without any message box, for tests and tools that must not block.
  bool OpenQuietly(const DisplaySettings& display = DisplaySettings{});
  // Valid after a successful Open.
  Platform Services();
  // The graphics device itself, for reading the picture back; null before Open.
  GlGraphics* Graphics();
  // How the opened display paces frames; ApplyDisplay may change it.
  DisplayPacing Pacing() const;
  // Takes up new display settings while the window is open: fullscreen and
  // the window's size at once (the size no larger than the screen), vsync
  // and the pacing it sets, and the picture's shape, render scale,
  // anti-aliasing and texture filtering from the next frame on. Only what
  // differs from the settings last taken up is touched. Nothing before Open.
  void ApplyDisplay(const DisplaySettings& display);
  // Releases the devices and the window.
  void Close();

 private:
  bool OpenDevices(bool showErrors, const DisplaySettings& display);

  struct Impl;
  std::unique_ptr<Impl> impl_;
};
