#pragma once
#include <string>

#include "game/frame_clock_state.h"
#include "game/pad_bindings.h"
#include "platform/display_settings.h"
#include "player/input_record.h"

// What the player can set in the settings file and on the options screen;
// the command line may change some for one run. The defaults are the game as it plays without a file.
struct Settings {
  std::string keyNames[kButtonCount];  // SDL key names per button, comma separated
  PadBindings pad = DefaultPadBindings();  // the ride's buttons on the pad
  bool fullscreen = false;
  int windowWidth = 640;
  int windowHeight = 480;
  PictureShape aspect = PictureShape::Wide;
  float renderScale = kAutoRenderScale;  // 0.5 to 2; auto: by the renderer
  bool vsync = true;
  int frameCap = kAutoFrameCap;  // frames a second at most; 0: no cap
  int musicVolume = 10;  // 0..10
  int effectsVolume = 10;
  int antiAliasing = kAutoQuality;  // samples: 0 (off), 2, 4 or 8; auto: by the renderer
  int anisotropy = kAutoQuality;    // texture filtering: 1 (off), 2, 4, 8 or 16; auto
  bool ghost = true;     // the ghost of the stage's fastest run; G switches it
  bool keyHelp = true;   // the controls shown in the corner
  std::string file;      // the settings file read or written at start-up; empty: none

  Settings();
};

constexpr int kFullVolume = 10;

// Rewrites one key of the settings file at path; false (logged) when it cannot.
using SettingKeeper = bool (*)(const std::string& path, const std::string& key,
                               const std::string& value);

// The keys a button starts bound to, as the settings file writes them.
const char* DefaultKeyNames(Button button);
