#pragma once
#include <string>

#include "flow/frame_clock.h"
#include "flow/input.h"
#include "platform/display_settings.h"

enum class AspectMode { Keep, Stretch };

// What the player can set in the settings file; the command line may change
// some for one run. The defaults are the game as it plays without a file.
struct Settings {
  std::string keyNames[kButtonCount];  // SDL key names per button, comma separated
  bool fullscreen = false;
  int windowWidth = 640;
  int windowHeight = 480;
  AspectMode aspect = AspectMode::Keep;
  bool vsync = true;
  int frameCap = kAutoFrameCap;  // frames a second at most; 0: no cap
  int musicVolume = 10;  // 0..10
  int effectsVolume = 10;
  int antiAliasing = kAutoQuality;  // samples: 0 (off), 2, 4 or 8; auto: by the renderer
  int anisotropy = kAutoQuality;    // texture filtering: 1 (off), 2, 4, 8 or 16; auto
  bool ghost = true;     // the ghost of the stage's fastest run; G switches it
  std::string file;      // the settings file read or written at start-up; empty: none

  Settings();
};

constexpr int kFullVolume = 10;

// The keys a button starts bound to, as the settings file writes them.
const char* DefaultKeyNames(Button button);
// A volume step 0..10 as a linear gain: each step down is about 3 dB quieter, 0 is silent.
float VolumeGain(int volume);
// "1280x960" -> 1280, 960. False for anything else or a size out of reason.
bool ParseWindowSize(const std::string& text, int& width, int& height);
