#include "app/user_files.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// An XDG variable counts only when it is an absolute path.
bool Usable(const std::string& dir) { return !dir.empty() && fs::path(dir).is_absolute(); }

}  // namespace

std::string SettingsFilePath(const UserFolders& user) {
  fs::path base;
  if (Usable(user.xdgConfigHome)) {
    base = user.xdgConfigHome;
  } else if (!user.home.empty()) {
    base = fs::path(user.home) / ".config";
  } else {
    return {};
  }
  return (base / "quindle" / "settings.ini").lexically_normal().string();
}

std::string ScreenshotFolder(const UserFolders& user) {
  fs::path base;
  if (Usable(user.xdgPicturesDir)) {
    base = user.xdgPicturesDir;
  } else if (!user.home.empty()) {
    base = fs::path(user.home) / "Pictures";
  } else {
    return {};
  }
  return (base / "QUINDLE").lexically_normal().string();
}
