#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The game's own code: every file it reads must go through the readers, which
// take regular files only, never block on a FIFO and cap the size.
constexpr const char* kGameFolders[] = {"app",    "flow",  "player", "stage",
                                        "records", "assets", "audio", "platform"};

// The readers themselves, the writer (it opens files to write them) and the
// records' lock (it opens a file only to lock it, never to read it).
constexpr const char* kReaderFiles[] = {"platform/file_read.cpp", "platform/riff_reader.cpp",
                                        "platform/safe_file.cpp", "platform/file_lock.cpp"};

// Lines that open something other than a data file: the file and a piece of the line.
struct Allowed {
  const char* file;
  const char* line;
};
constexpr Allowed kAllowed[] = {
    {"platform/mesh_import_process.cpp", "\"/proc/self/statm\""},  // the kernel's own figures
    {"platform/mesh_import_process.cpp", "\"/dev/null\", O_WRONLY"},  // the helper's output
};

// Ways to open a file for reading without the readers' checks.
const std::regex& Opening() {
  static const std::regex pattern(
      R"(ifstream|std::fstream|\bf(re)?open\s*\(|\bfdopen\s*\(|(^|[^.>\w])open(at)?\s*\(|)"
      R"(SDL_RWFromFile|SDL_LoadFile|\bstbi_load(_16|f)?\s*\()");
  return pattern;
}

bool IsSource(const fs::path& file) {
  const std::string ext = file.extension().string();
  return ext == ".cpp" || ext == ".h" || ext == ".c";
}

bool IsAllowed(const std::string& file, const std::string& line) {
  for (const char* reader : kReaderFiles) {
    if (file == reader) return true;
  }
  for (const Allowed& allowed : kAllowed) {
    if (file == allowed.file && line.find(allowed.line) != std::string::npos) return true;
  }
  return false;
}

// Each "file:line: text" where the code opens a file itself.
std::vector<std::string> OpeningsOutsideReaders(const fs::path& root) {
  std::vector<std::string> found;
  for (const char* folder : kGameFolders) {
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / folder)) {
      if (!entry.is_regular_file() || !IsSource(entry.path())) continue;
      const std::string file = entry.path().lexically_relative(root).generic_string();
      std::ifstream in(entry.path());
      std::string line;
      for (int number = 1; std::getline(in, line); ++number) {
        const std::string code = line.substr(0, line.find("//"));  // not the comments
        if (std::regex_search(code, Opening()) && !IsAllowed(file, code)) {
          found.push_back(file + ":" + std::to_string(number) + ": " + line);
        }
      }
    }
  }
  return found;
}

TEST(FileReads, GameCodeOpensFilesOnlyThroughTheReaders) {
  const std::vector<std::string> found = OpeningsOutsideReaders(QUINDLE_SOURCE_DIR);
  std::string listed;
  for (const std::string& place : found) listed += place + "\n";
  EXPECT_TRUE(found.empty()) << "opened without the readers (use platform/file_read.h):\n" << listed;
}

// The scan itself: each way of opening is seen, in code and not in comments.
TEST(FileReads, TheScanSeesEachWayOfOpening) {
  struct Case {
    const char* line;
    bool opens;
  };
  const Case cases[] = {
      {"std::ifstream in(path);", true},
      {"std::fstream io(path);", true},
      {"FILE* f = std::fopen(path, \"rb\");", true},
      {"FILE* f = fopen(path, \"rb\");", true},
      {"freopen(path, \"r\", stdin);", true},
      {"FILE* f = fdopen(fd, \"rb\");", true},
      {"const int fd = ::open(path, O_RDONLY);", true},
      {"const int fd = open(path, O_RDONLY);", true},
      {"int fd = openat(dir, name, O_RDONLY);", true},
      {"SDL_RWops* ops = SDL_RWFromFile(path, \"rb\");", true},
      {"auto* pixels = stbi_load(path, &w, &h, &n, 4);", true},
      {"if (!reader.Open(path)) return;", false},
      {"file.open(path);", false},  // a member: only seen through its type
      {"stream->open(x);", false},
      {"ReadWholeFile(path, kMax, bytes);", false},
      {"stbi_load_from_memory(bytes, size, &w, &h, &n, 4);", false},
      {"reopen(x);", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(std::regex_search(std::string(c.line), Opening()), c.opens);
  }
  EXPECT_TRUE(IsAllowed("platform/file_read.cpp", "open(path, O_RDONLY)"));
  EXPECT_TRUE(IsAllowed("platform/mesh_import_process.cpp", "fopen(\"/proc/self/statm\", \"r\")"));
  EXPECT_FALSE(IsAllowed("platform/mesh_import_process.cpp", "fopen(path, \"r\")"));
}

}  // namespace
