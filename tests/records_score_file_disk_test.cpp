// How a save treats what is on disk: read-only files, unreadable files,
// links, modes, owners, folders it cannot add to, and other games saving.
#include <gtest/gtest.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>

#include "platform/log.h"
#include "records/score_file.h"
#include "tests/support/headless_game.h"

namespace fs = std::filesystem;

namespace {

constexpr uid_t kNobody = 65534;
const std::string kOldBytes = "\r\n// x\r\n1 2 3 \r\n\r\n// y\r\n4 5 6 \r\n";

std::string ReadBytes(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

ScoreTable Table(std::int32_t base) {
  ScoreTable table;
  for (int i = 0; i < 3; ++i) {
    table.fastestTime[i] = base + i;
    table.highScore[i] = base * 10 + i;
  }
  return table;
}

std::string BytesOf(const ScoreTable& table) {
  ScopedDataDir scratch;
  EXPECT_TRUE(SaveScoreFile(table, kScoreFilePath));
  return ReadBytes(kScoreFilePath);
}

mode_t ModeOf(const char* path) {
  struct stat info {};
  EXPECT_EQ(stat(path, &info), 0) << path;
  return info.st_mode & 07777;
}

std::set<std::string> NamesIn(const char* folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
  return names;
}

// Runs work as a user that file permissions apply to: in a child process
// that drops to nobody when the tests run as root. True when work did.
bool AsOrdinaryUser(const std::function<bool()>& work) {
  if (geteuid() != 0) return work();
  const pid_t child = fork();
  if (child == 0) {
    const bool dropped = setgroups(0, nullptr) == 0 && setgid(kNobody) == 0 && setuid(kNobody) == 0;
    _exit(dropped && work() ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The scratch folders, open to the ordinary user, data/txt excepted.
void OpenScratchTo(const ScopedDataDir& dir) {
  fs::permissions(dir.Path(), fs::perms::all);
  fs::permissions(dir.Path() / "data", fs::perms::all);
}

}  // namespace

TEST(RecordsScoreFileDisk, AReadOnlyFileIsLeftAloneWithoutAWord) {
  ScopedDataDir dir;
  dir.WriteFile(kScoreFilePath, kOldBytes);
  fs::permissions(kScoreFilePath, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  ScopedLogCapture log;
  EXPECT_FALSE(SaveScoreFile(Table(100), kScoreFilePath));
  EXPECT_EQ(ReadBytes(kScoreFilePath), kOldBytes);
  EXPECT_EQ(ModeOf(kScoreFilePath), 0444u);
  EXPECT_EQ(NamesIn("data/txt"), std::set<std::string>{"score.txt"});
  EXPECT_EQ(log.Text(), "");
}

// Only a missing file means "no records yet"; one that is there but cannot
// be read holds records we do not know, and a save would lose them.
TEST(RecordsScoreFileDisk, AFileThatCouldNotBeReadIsNeverSavedOver) {
  {
    ScopedDataDir dir;
    dir.WriteFile(kScoreFilePath, std::string(2 << 20, ' ') + "1 2 3 4 5 6");
    ScoreTable table;
    ScopedLogCapture log;
    LoadScoreFile(table, kScoreFilePath);
    EXPECT_TRUE(log.Contains("data/txt/score.txt: cannot be read (too large)")) << log.Text();
    dir.WriteFile(kScoreFilePath, kOldBytes);  // readable again by the time of the save
    table.fastestTime[0] = 4523;
    EXPECT_FALSE(SaveScoreFile(table, kScoreFilePath));
    EXPECT_EQ(ReadBytes(kScoreFilePath), kOldBytes);
  }
  {
    ScopedDataDir dir;  // write-only: the save could write it, but must not
    OpenScratchTo(dir);
    dir.WriteFile(kScoreFilePath, kOldBytes);
    fs::permissions(kScoreFilePath, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write);
    EXPECT_TRUE(AsOrdinaryUser([] {
      ScoreTable table;
      LoadScoreFile(table, kScoreFilePath);
      table.highScore[2] = 6500;
      return table.fileUnreadable && !SaveScoreFile(table, kScoreFilePath);
    }));
    fs::permissions(kScoreFilePath, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(ReadBytes(kScoreFilePath), kOldBytes);
  }
  {
    ScopedDataDir dir;  // no file at all: the first save makes it
    ScoreTable table;
    LoadScoreFile(table, kScoreFilePath);
    EXPECT_FALSE(table.fileUnreadable);
    EXPECT_TRUE(SaveScoreFile(table, kScoreFilePath));
  }
}

TEST(RecordsScoreFileDisk, ALinkIsFollowedAndItsTargetReplaced) {
  ScopedDataDir dir;
  dir.WriteFile("records/score.txt", kOldBytes);
  fs::create_symlink("../../records/score.txt", kScoreFilePath);
  ASSERT_TRUE(SaveScoreFile(Table(100), kScoreFilePath));
  EXPECT_TRUE(fs::is_symlink(kScoreFilePath));
  EXPECT_EQ(ReadBytes("records/score.txt"), BytesOf(Table(100)));
  EXPECT_EQ(NamesIn("records"), std::set<std::string>{"score.txt"});

  fs::remove("records/score.txt");  // a link to a file not made yet
  ASSERT_TRUE(SaveScoreFile(Table(200), kScoreFilePath));
  EXPECT_TRUE(fs::is_symlink(kScoreFilePath));
  EXPECT_EQ(ReadBytes("records/score.txt"), BytesOf(Table(200)));
}

TEST(RecordsScoreFileDisk, ModeOwnerAndOtherLinksAreKept) {
  ScopedDataDir dir;
  dir.WriteFile(kScoreFilePath, kOldBytes);
  ASSERT_EQ(chmod(kScoreFilePath, 0640), 0);
  ASSERT_TRUE(SaveScoreFile(Table(100), kScoreFilePath));
  EXPECT_EQ(ModeOf(kScoreFilePath), 0640u);

  if (geteuid() == 0) {
    ASSERT_EQ(chown(kScoreFilePath, kNobody, kNobody), 0);
    ASSERT_TRUE(SaveScoreFile(Table(200), kScoreFilePath));
    struct stat info {};
    ASSERT_EQ(stat(kScoreFilePath, &info), 0);
    EXPECT_EQ(info.st_uid, kNobody);
    EXPECT_EQ(info.st_gid, kNobody);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
  }

  fs::create_hard_link(kScoreFilePath, "data/txt/backup.txt");
  ASSERT_TRUE(SaveScoreFile(Table(300), kScoreFilePath));
  EXPECT_EQ(ReadBytes("data/txt/backup.txt"), BytesOf(Table(300)));
  EXPECT_EQ(fs::hard_link_count(kScoreFilePath), 2u);
}

// A folder the player may not add to, with a file the player may write:
// the records are written into the file itself.
TEST(RecordsScoreFileDisk, AFolderThatCannotHoldANewFileGetsTheFileWrittenInPlace) {
  ScopedDataDir dir;
  OpenScratchTo(dir);
  dir.WriteFile(kScoreFilePath, std::string(300, 'x'));
  ASSERT_EQ(chmod(kScoreFilePath, 0666), 0);
  ASSERT_EQ(chmod("data/txt", 0555), 0);
  EXPECT_TRUE(AsOrdinaryUser([] { return SaveScoreFile(Table(100), kScoreFilePath); }));
  fs::remove("data/txt/new.txt");
  EXPECT_TRUE(AsOrdinaryUser([] {
    // No file and no way to make one: nothing written, nothing said.
    ScopedLogCapture log;
    return !SaveScoreFile(Table(1), "data/txt/new.txt") && log.Text().empty();
  }));
  ASSERT_EQ(chmod("data/txt", 0755), 0);
  EXPECT_EQ(ReadBytes(kScoreFilePath), BytesOf(Table(100)));
  EXPECT_EQ(NamesIn("data/txt"), std::set<std::string>{"score.txt"});
}

// Two games saving at once: the file ends as one game's records or the
// other's, never a mix, and no temporary file is left behind.
TEST(RecordsScoreFileDisk, GamesSavingAtOnceNeverMixTheirBytes) {
  ScopedDataDir dir;
  constexpr int kSaves = 200;
  pid_t children[2] = {};
  for (int g = 0; g < 2; ++g) {
    children[g] = fork();
    if (children[g] == 0) {
      bool all = true;
      // Different lengths, so a mix would show.
      for (int i = 0; i < kSaves; ++i) all = SaveScoreFile(Table(g == 0 ? 1 : 100000), kScoreFilePath) && all;
      _exit(all ? 0 : 1);
    }
  }
  for (pid_t child : children) {
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  const std::string bytes = ReadBytes(kScoreFilePath);
  EXPECT_TRUE(bytes == BytesOf(Table(1)) || bytes == BytesOf(Table(100000))) << bytes;
  EXPECT_EQ(NamesIn("data/txt"), std::set<std::string>{"score.txt"});
}

// A device or FIFO in place of the file would spin or block the reader.
TEST(RecordsScoreFileDisk, OnlyARegularFileIsRead) {
  ScopedDataDir dir;
  fs::create_symlink("/dev/zero", kScoreFilePath);
  ScoreTable table;
  ScopedLogCapture log;
  LoadScoreFile(table, kScoreFilePath);
  EXPECT_TRUE(log.Contains("cannot be read (not a regular file)")) << log.Text();
  EXPECT_TRUE(table.fileUnreadable);
  fs::remove(kScoreFilePath);
  ASSERT_EQ(mkfifo(kScoreFilePath, 0644), 0);
  LoadScoreFile(table, kScoreFilePath);
  EXPECT_TRUE(table.fileUnreadable);
  EXPECT_FALSE(SaveScoreFile(Table(1), kScoreFilePath));
}
