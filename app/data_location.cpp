/*
 * Finds the folder holding the game's data and makes its parent the working directory.
 * ProcessDataSearch gathers the facts of this process, DataCandidates turns them into an ordered
 * list of paths, and FindDataFolder takes the first that fits. The later steps depend only on the
 * DataSearch handed in and on the disk. EnterDataFolder comes last, since it changes the working
 * directory a new search would start from.
 */
#include "app/data_location.h"

#include <algorithm>
#include <system_error>

#include "platform/log.h"

#ifndef QUINDLE_DATA_FROM_BINDIR
#define QUINDLE_DATA_FROM_BINDIR "../share/quindle/data"
#endif
#ifndef QUINDLE_INSTALLED_DATA_DIR
#define QUINDLE_INSTALLED_DATA_DIR "/usr/local/share/quindle/data"
#endif
#ifndef QUINDLE_BUILD_DIR
#define QUINDLE_BUILD_DIR ""
#endif
#ifndef QUINDLE_SOURCE_DATA_DIR
#define QUINDLE_SOURCE_DATA_DIR ""
#endif

namespace fs = std::filesystem;

namespace {

fs::path Absolute(const fs::path& path, const fs::path& base) {
  return (path.is_absolute() ? path : base / path).lexically_normal();
}

// lexically_normal keeps a trailing separator ("a/b/"), which would make
// filename() empty.
fs::path WithoutTrailingSlash(fs::path path) {
  if (!path.has_filename() && path.has_parent_path() && path != path.root_path()) {
    path = path.parent_path();
  }
  return path;
}

void AddOnce(std::vector<fs::path>& list, const fs::path& path) {
  // Paths are compared as text, so two spellings of one folder through a symlink stay two entries.
  const fs::path clean = WithoutTrailingSlash(path.lexically_normal());
  if (std::find(list.begin(), list.end(), clean) == list.end()) list.push_back(clean);
}

// An installed copy keeps its data under <prefix>/share/quindle/data.
bool HasInstalledLayout(const fs::path& dir) {
  const fs::path game = dir.parent_path();
  return dir.filename() == "data" && game.filename() == "quindle" &&
         game.parent_path().filename() == "share";
}

std::string JoinPaths(const std::vector<fs::path>& paths) {
  std::string text;
  for (const fs::path& path : paths) {
    if (!text.empty()) text += ", ";
    text += path.string();
  }
  return text;
}

}  // namespace

DataSearch ProcessDataSearch(const std::string& explicitDir) {
  DataSearch search;
  std::error_code ec;
  // On failure this is an empty path, and DataCandidates then leaves out ./data.
  search.workingDir = fs::current_path(ec);
  search.explicitDir = explicitDir;
  const fs::path executable = fs::read_symlink("/proc/self/exe", ec);
  if (!ec && executable.is_absolute()) {
    search.executableDir = executable.parent_path();
    // From /usr/bin the default gives /usr/bin/../share/quindle/data, which Absolute later
    // shortens to /usr/share/quindle/data. An absolute macro value would replace the left side
    // altogether.
    search.installedDataDirs.push_back(search.executableDir / QUINDLE_DATA_FROM_BINDIR);
    // Installed, the same binary sits in another folder: never the source's data.
    const fs::path buildDir(QUINDLE_BUILD_DIR);
    // equivalent asks whether both paths lead to the same folder on disk, so a build folder
    // reached through a symlink still matches. A build folder that no longer exists counts as no
    // match.
    if (!buildDir.empty() && fs::equivalent(search.executableDir, buildDir, ec) && !ec) {
      search.sourceDataDir = QUINDLE_SOURCE_DATA_DIR;
    }
  }
  search.installedDataDirs.emplace_back(QUINDLE_INSTALLED_DATA_DIR);
  return search;
}

std::vector<fs::path> DataCandidates(const DataSearch& search) {
  std::vector<fs::path> list;
  if (!search.explicitDir.empty()) {
    const fs::path dir = WithoutTrailingSlash(Absolute(search.explicitDir, search.workingDir));
    AddOnce(list, dir);
    AddOnce(list, dir / "data");
    return list;
  }
  if (!search.workingDir.empty()) AddOnce(list, search.workingDir / "data");
  if (!search.executableDir.empty()) {
    // An executable in /opt/q/bin gives /opt/q/bin/data, /opt/q/data, /opt/data and /data. The
    // root is its own parent, so the loop needs the break to end.
    for (fs::path dir = search.executableDir.lexically_normal();; dir = dir.parent_path()) {
      AddOnce(list, dir / "data");
      if (dir == dir.root_path() || !dir.has_parent_path()) break;
    }
  }
  if (!search.sourceDataDir.empty()) AddOnce(list, Absolute(search.sourceDataDir, search.workingDir));
  for (const fs::path& dir : search.installedDataDirs) {
    AddOnce(list, Absolute(dir, search.workingDir));
  }
  return list;
}

bool IsDataFolder(const fs::path& dir) {
  std::error_code ec;
  for (const char* sub : {"x_file", "img", "sound", "txt"}) {
    // A folder that cannot be examined counts as missing, since the error code form does not
    // throw.
    if (!fs::is_directory(dir / sub, ec)) return false;
  }
  return true;
}

DataLookup FindDataFolder(const DataSearch& search) {
  DataLookup lookup;
  lookup.looked = DataCandidates(search);
  std::vector<fs::path> installed;
  for (const fs::path& dir : search.installedDataDirs) {
    // Cleaned in the same way as the candidates, so that the equality test below can match.
    AddOnce(installed, Absolute(dir, search.workingDir));
  }
  for (const fs::path& dir : lookup.looked) {
    if (!IsDataFolder(dir)) continue;
    if (dir.filename() != "data") {
      // Kept only as a reason to report: the search goes on, and a later candidate that fits
      // clears it.
      lookup.problem = dir.string() + " holds the game's data but is not named data";
      continue;
    }
    lookup.dataDir = dir;
    lookup.installed = HasInstalledLayout(dir) ||
                       std::find(installed.begin(), installed.end(), dir) != installed.end();
    lookup.problem.clear();
    return lookup;
  }
  if (lookup.problem.empty()) {
    lookup.problem = "no game data (x_file/, img/, sound/, txt/) in " + JoinPaths(lookup.looked);
  }
  return lookup;
}

bool EnterDataFolder(const fs::path& dataDir) {
  std::error_code ec;
  fs::current_path(dataDir.parent_path(), ec);
  if (ec) {
    LogFileProblem(dataDir.parent_path().string(), "cannot enter: " + ec.message());
    return false;
  }
  return true;
}
