/*
 * Decides from the environment and the render nodes whether GL will run in software, then opens
 * that driver's file early. The two helpers take their inputs as arguments; only PreloadSoftwareGl
 * reads the environment.
 */
#include "platform/sdl/gl_driver_preload.h"

#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

#ifdef QUINDLE_DRI_FOLDER
constexpr const char* kBuiltInDriFolder = QUINDLE_DRI_FOLDER;
#else
// Without a folder set at build time, only LIBGL_DRIVERS_PATH can name one.
constexpr const char* kBuiltInDriFolder = "";
#endif

}  // namespace

bool SoftwareGlExpected(const char* alwaysSoftware, const std::string& renderNodeFolder) {
  // Unset, empty and "0" fall through to the folder check; any other text, even "false", counts as
  // yes.
  if (alwaysSoftware != nullptr && *alwaysSoftware != '\0' && std::strcmp(alwaysSoftware, "0") != 0) {
    return true;
  }
  std::error_code error;
  std::filesystem::directory_iterator entries(renderNodeFolder, error);
  if (error) return true;  // no folder of render nodes: nothing but software
  for (const auto& entry : entries) {
    // A match at position 0 only: "renderD128" counts, "card0" does not.
    if (entry.path().filename().string().rfind("renderD", 0) == 0) return false;
  }
  return true;
}

std::string SoftwareGlDriverFile(const char* driversPath, const std::string& builtInFolder) {
  std::string folder = builtInFolder;
  if (driversPath != nullptr && *driversPath != '\0') {
    // Only the first entry of the list is used: "/a:/b" gives "/a".
    const char* end = std::strchr(driversPath, ':');
    folder.assign(driversPath, end != nullptr ? static_cast<std::size_t>(end - driversPath)
                                              : std::strlen(driversPath));
  }
  if (folder.empty()) return "";
  return folder + "/swrast_dri.so";
}

void PreloadSoftwareGl() {
  if (!SoftwareGlExpected(std::getenv("LIBGL_ALWAYS_SOFTWARE"), "/dev/dri")) return;
  const std::string file = SoftwareGlDriverFile(std::getenv("LIBGL_DRIVERS_PATH"), kBuiltInDriFolder);
  if (file.empty()) return;
  // As Mesa's loader opens it, so that its own open is the same object.
  dlopen(file.c_str(), RTLD_NOW | RTLD_GLOBAL);
}
