#pragma once
#include <cstdint>
#include <string>

// The shape of the picture in the window.
enum class PictureShape {
  Wide,       // the window's own shape: wider windows see more to the sides
  FourThree,  // 4:3, with black bars where the window's shape differs
  Stretched,  // 4:3, stretched to fill the window
};

// How the real window shows the game's picture.
struct DisplaySettings {
  bool fullscreen = false;  // desktop fullscreen
  int windowWidth = 640;
  int windowHeight = 480;
  PictureShape shape = PictureShape::Wide;
  float renderScale = 0.0f;  // the scene's pixels per window pixel, 0.5 to 2; kAutoRenderScale: by the renderer
  bool vsync = true;
  int antiAliasing = 0;  // samples per pixel of the scene; 0: off; kAutoQuality: by the renderer
  int anisotropy = 1;    // texture filtering; 1: off; kAutoQuality: by the renderer
  // Where the device keeps its linked shader program between starts; empty: nowhere.
  std::string programCacheFile;
  // The window's icon, a PNG; empty: the window manager's own. A file that
  // cannot be loaded is logged and the window opens without it.
  std::string iconFile;
};

// A quality left to the device: full on a graphics card, off on a software
// renderer, where it would cost more than the rest of the frame.
constexpr int kAutoQuality = -1;
constexpr int kAutoAntiAliasing = 4;  // samples, on a graphics card
constexpr int kAutoAnisotropy = 8;
constexpr float kAutoRenderScale = 0.0f;
constexpr float kLeastRenderScale = 0.5f;
constexpr float kMostRenderScale = 2.0f;

// Where the picture goes in a window: pixels from the bottom left, as GL counts them.
struct PictureRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// The largest rectangle of the picture's shape centred in the window when
// keepAspect, else the whole window.
PictureRect FitPicture(int windowWidth, int windowHeight, int pictureWidth, int pictureHeight,
                       bool keepAspect);

// How the display paces the frames shown on it, as the platform found it.
struct DisplayPacing {
  // Showing a frame waits for the screen's refresh (vsync that works).
  bool presentWaitsForRefresh = false;
  // The time from one shown frame to the next the display keeps: the
  // screen's refresh, or a whole number of them where a software renderer
  // holds frames to a showing time in place of vsync.
  std::uint64_t frameUs = 16667;
};
