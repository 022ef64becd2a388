// A save killed between writing its temporary and renaming it leaves the
// temporary behind; the next save removes those of dead processes only.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/safe_file.h"
#include "tests/support/headless_game.h"

namespace fs = std::filesystem;

namespace {

// A pid that no process has any more.
pid_t DeadPid() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  int status = 0;
  waitpid(child, &status, 0);
  return child;
}

std::set<std::string> NamesIn(const char* folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
  return names;
}

TEST(PlatformDeadTemporaries, OnlyADeadProcesssTemporariesOfThatFileGo) {
  ScopedDataDir dir;
  const std::string dead = std::to_string(DeadPid());
  const std::string live = std::to_string(getpid());
  const std::string parent = std::to_string(getppid());
  const std::vector<std::string> gone = {
      "score.txt.tmp-" + dead + "-0",       // linked, killed before the rename
      "score.txt.tmp-" + dead + "-17",
      "score.txt.tmp-" + dead + "-a1B2c3",  // made where unnamed files are not supported
  };
  const std::set<std::string> kept = {
      "score.txt",
      "score.txt.tmp-" + live + "-0",    // still saving
      "score.txt.tmp-" + parent + "-0",  // alive, maybe another user's
      "score.txt.tmp-1-0",               // init: alive, never ours to judge
      "score.txt.tmp-" + dead,           // not the shape of ours
      "score.txt.tmp-" + dead + "-",
      "score.txt.tmp-" + dead + "-0.bak",
      "score.txt.tmp--0",
      "score.txt.tmp-99999999999999999999-0",
      "other.txt.tmp-" + dead + "-0",    // another file's
      "score.txt.lock",
  };
  for (const std::string& name : gone) dir.WriteFile("data/txt/" + name, "partial");
  for (const std::string& name : kept) dir.WriteFile("data/txt/" + name, "kept");
  fs::create_directory("data/txt/score.txt.tmp-" + dead + "-9");  // not a file: left alone

  std::vector<std::string> removed;
  EXPECT_EQ(RemoveDeadTemporaries("data/txt/score.txt", &removed), 3);
  std::set<std::string> expected = kept;
  expected.insert("score.txt.tmp-" + dead + "-9");
  EXPECT_EQ(NamesIn("data/txt"), expected);
  ASSERT_EQ(removed.size(), 3u);
  EXPECT_EQ(removed.front().rfind("data/txt/score.txt.tmp-" + dead + "-", 0), 0u) << removed.front();
}

// The temporaries sit beside the file a link names, so that is where they are looked for.
TEST(PlatformDeadTemporaries, ALinkedFileHasItsTemporariesLookedForBesideTheTarget) {
  ScopedDataDir dir;
  const std::string leftover = "score.txt.tmp-" + std::to_string(DeadPid()) + "-0";
  dir.WriteFile("records/score.txt", "1 2 3 4 5 6");
  dir.WriteFile("records/" + leftover, "partial");
  fs::create_symlink("../../records/score.txt", "data/txt/score.txt");
  EXPECT_EQ(RemoveDeadTemporaries("data/txt/score.txt"), 1);
  EXPECT_FALSE(fs::exists("records/" + leftover));
  EXPECT_EQ(RemoveDeadTemporaries("data/none/score.txt"), 0);  // no folder: nothing to do
}

}  // namespace
