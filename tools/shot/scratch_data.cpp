/*
 * Copies the data folder into a new temporary folder and makes that folder the process's working
 * directory. The constructor notes its progress in root_ and previous_, and the destructor undoes
 * only the steps noted there.
 */
#include "tools/shot/scratch_data.h"

#include <stdlib.h>

#include <string>
#include <system_error>

#include "platform/log.h"

namespace fs = std::filesystem;

namespace shot {

ScratchData::ScratchData(const fs::path& dataDir) {
  std::error_code ec;
  std::string pattern = (fs::temp_directory_path(ec) / "quindle-shot-XXXXXX").string();
  // mkdtemp writes the finished name into pattern, so root_ is taken from it afterwards.
  if (ec || mkdtemp(pattern.data()) == nullptr) {
    LogLine("cannot make a scratch folder for a copy of the data");
    return;
  }
  root_ = pattern;
  fs::copy(dataDir, root_ / "data", fs::copy_options::recursive, ec);
  if (ec) {
    LogFileProblem(dataDir.string(), "cannot copy to " + root_.string() + ": " + ec.message());
    return;
  }
  previous_ = fs::current_path(ec);
  fs::current_path(root_, ec);
  ready_ = !ec;
  if (!ready_) LogFileProblem(root_.string(), "cannot enter: " + ec.message());
}

ScratchData::~ScratchData() {
  std::error_code ignored;
  // Goes back first, so that the folder being removed is no longer the working directory.
  if (!previous_.empty()) fs::current_path(previous_, ignored);
  if (!root_.empty()) fs::remove_all(root_, ignored);
}

}  // namespace shot
