/*
 * Saves the current picture as a PNG and tells the player how it went. TakeScreenshot passes the
 * path from SaveScreenshot to ScreenshotNotice, with an empty path standing for failure at each
 * stage.
 */
#include "app/screenshot.h"

#include <filesystem>
#include <system_error>

#include "app/records_location.h"
#include "flow/notice.h"
#include "platform/log.h"

namespace fs = std::filesystem;

std::string ScreenshotFileName(const std::tm& when) {
  char name[64];
  std::strftime(name, sizeof name, "quindle-%Y-%m-%d_%H-%M-%S.png", &when);
  return name;
}

std::string SaveScreenshot(GraphicsDevice& graphics, const std::string& folder, std::time_t when) {
  if (folder.empty()) {
    LogLine("no folder for screenshots: neither $XDG_PICTURES_DIR nor $HOME is set");
    return {};
  }
  Image picture;
  // Read before the folder is made, so a failed read leaves no empty folder behind.
  if (!graphics.ReadBackBuffer(picture)) {
    LogLine("cannot read the picture back for a screenshot");
    return {};
  }
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) {
    LogFileProblem(folder, "cannot make the screenshot folder: " + ec.message());
    return {};
  }
  std::tm local{};
  localtime_r(&when, &local);
  const fs::path first = fs::path(folder) / ScreenshotFileName(local);
  fs::path path = first;
  // Two in one second: the second gets a number rather than replacing the first.
  for (int n = 2; fs::exists(path, ec) && n < 100; ++n) {
    // Built from the first name each time, so the endings run "-2", "-3" and do not pile up as
    // "-2-3".
    path.replace_filename(first.stem().string() + "-" + std::to_string(n) + ".png");
  }
  if (!SavePng(path.c_str(), picture)) {
    LogFileProblem(path.string(), "cannot write the screenshot");
    return {};
  }
  return path.string();
}

std::string ScreenshotNotice(const std::string& path, const std::string& home) {
  if (path.empty()) return "Screenshot failed";
  std::string shown = path;
  // The slash test keeps whole folder names: with home "/home/u", "/home/u/Pictures/a.png" is
  // shortened, but "/home/user/a.png" is not.
  const bool underHome = !home.empty() && shown.size() > home.size() &&
                         shown.compare(0, home.size(), home) == 0 && shown[home.size()] == '/';
  if (underHome) shown = "~" + shown.substr(home.size());
  const std::size_t slash = shown.rfind('/');
  if (slash == std::string::npos) return "Screenshot saved:\n" + shown;
  return "Screenshot saved:\n" + shown.substr(0, slash + 1) + "\n" + shown.substr(slash + 1);
}

void TakeScreenshot(Game& game) {
  const std::string path = SaveScreenshot(game.Graphics(), game.screenshotFolder, std::time(nullptr));
  // Trailing slashes are removed below, because the test in ScreenshotNotice expects the slash
  // just after the home path. A home of "/" stays whole.
  std::string home = ProcessUserFolders().home;
  while (home.size() > 1 && home.back() == '/') home.pop_back();
  ShowNotice(game, ScreenshotNotice(path, home));
}
