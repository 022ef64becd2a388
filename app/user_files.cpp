/*
 * Works out where the user's files belong: a base folder from the environment or the home, with a
 * fixed tail joined on.
 */
#include "app/user_files.h"

#include <filesystem>

namespace fs = std::filesystem;

fs::path XdgFolder(const std::string& xdg, const std::string& home, const char* underHome) {
  if (!xdg.empty() && fs::path(xdg).is_absolute()) return xdg;
  if (!home.empty()) return fs::path(home) / underHome;
  return {};
}

namespace {

// An empty base must stay empty: joined with the tail, it would give a relative path such as
// "quindle/settings.ini" under the working directory.
std::string Inside(const fs::path& base, const fs::path& rest) {
  return base.empty() ? std::string() : (base / rest).lexically_normal().string();
}

}  // namespace

std::string SettingsFilePath(const UserFolders& user) {
  return Inside(XdgFolder(user.xdgConfigHome, user.home, ".config"), "quindle/settings.ini");
}

std::string ScreenshotFolder(const UserFolders& user) {
  return Inside(XdgFolder(user.xdgPicturesDir, user.home, "Pictures"), "QUINDLE");
}

std::string ProgramCacheFile(const UserFolders& user) {
  return Inside(XdgFolder(user.xdgCacheHome, user.home, ".cache"), "quindle/gl_program.bin");
}
