#pragma once
#include <ctime>
#include <string>

#include "game/game.h"

// "quindle-2024-05-01_18-30-05.png" for that local time.
std::string ScreenshotFileName(const std::tm& when);
// Writes the back buffer as a PNG into folder (made when missing). The
// file's path on success; empty, with a log line, when it fails.
std::string SaveScreenshot(GraphicsDevice& graphics, const std::string& folder, std::time_t when);
// What the notice says of a screenshot saved at path (empty: it failed): the
// folder and the file on lines of their own, the home folder written as ~.
std::string ScreenshotNotice(const std::string& path, const std::string& home);
// F12: the picture into game.screenshotFolder, and a notice saying how it went.
void TakeScreenshot(Game& game);
