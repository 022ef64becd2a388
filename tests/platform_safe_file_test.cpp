#include "platform/safe_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>

#include "tests/support/headless_game.h"
#include "tests/support/unprivileged.h"

namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void Write(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

struct stat Stat(const fs::path& file) {
  struct stat info {};
  EXPECT_EQ(lstat(file.c_str(), &info), 0) << file;
  return info;
}

// Every name in the folder: nothing is left behind beside the file.
std::set<std::string> Names(const fs::path& folder) {
  std::set<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

using Set = std::set<std::string>;

const char* Name(FileReplaceResult result) {
  switch (result) {
    case FileReplaceResult::Written: return "Written";
    case FileReplaceResult::ReadOnly: return "ReadOnly";
    case FileReplaceResult::FolderMissing: return "FolderMissing";
    case FileReplaceResult::Failed: return "Failed";
  }
  return "?";
}

FileReplaceResult Replace(const fs::path& path, const std::string& bytes, int* error = nullptr) {
  return ReplaceFileContents(path.c_str(), bytes.data(), bytes.size(), error);
}

class SafeFile : public testing::Test {
 protected:
  SafeFile() : folder_(dir_.Path() / "f") {
    fs::create_directory(folder_);
    mask_ = umask(022);
  }
  ~SafeFile() override { umask(mask_); }
  const fs::path& Folder() const { return folder_; }

 private:
  ScopedDataDir dir_;
  fs::path folder_;
  mode_t mask_ = 0;
};

// A new file, or one replaced by a new file renamed over it: its mode kept,
// nothing left in the folder but the file.
TEST_F(SafeFile, ANewFileIsMadeAndAnOldOneReplacedWithItsModeKept) {
  const fs::path file = Folder() / "scores.txt";
  ASSERT_EQ(Replace(file, "first"), FileReplaceResult::Written);
  EXPECT_EQ(Bytes(file), "first");
  EXPECT_EQ(Stat(file).st_mode & 07777, 0644u);  // 0666 less the umask
  ASSERT_EQ(chmod(file.c_str(), 0600), 0);
  const ino_t old = Stat(file).st_ino;
  ASSERT_EQ(Replace(file, "second, longer"), FileReplaceResult::Written);
  EXPECT_EQ(Bytes(file), "second, longer");
  EXPECT_EQ(Stat(file).st_mode & 07777, 0600u);
  EXPECT_NE(Stat(file).st_ino, old);  // a new file, so a reader of the old sees it whole
  ASSERT_EQ(Replace(file, ""), FileReplaceResult::Written);
  EXPECT_EQ(Bytes(file), "");
  EXPECT_EQ(Names(Folder()), Set{"scores.txt"});
}

// A bare name is in the current folder.
TEST_F(SafeFile, ABareNameIsWrittenInTheCurrentFolder) {
  fs::current_path(Folder());
  ASSERT_EQ(Replace("bare.txt", "here"), FileReplaceResult::Written);
  EXPECT_EQ(Bytes(Folder() / "bare.txt"), "here");
  EXPECT_EQ(Names(Folder()), Set{"bare.txt"});
}

// A link is followed (relative to its own folder) and its target replaced;
// the link stays a link. A link to nothing yet makes its target.
TEST_F(SafeFile, ALinkIsFollowedAndItsTargetReplaced) {
  fs::create_directory(Folder() / "real");
  Write(Folder() / "real" / "settings.ini", "old");
  fs::create_directory(Folder() / "links");
  fs::create_symlink("../real/settings.ini", Folder() / "links" / "settings.ini");
  fs::create_symlink("settings.ini", Folder() / "links" / "again.ini");  // a link to a link
  fs::create_symlink("../real/new.ini", Folder() / "links" / "new.ini");
  struct Case {
    const char* link;
    const char* target;
  };
  for (const Case& c : {Case{"settings.ini", "settings.ini"}, Case{"again.ini", "settings.ini"},
                        Case{"new.ini", "new.ini"}}) {
    SCOPED_TRACE(c.link);
    const fs::path link = Folder() / "links" / c.link;
    ASSERT_EQ(Replace(link, std::string("through ") + c.link), FileReplaceResult::Written);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(Bytes(Folder() / "real" / c.target), std::string("through ") + c.link);
  }
  EXPECT_EQ(Names(Folder() / "real"), (Set{"settings.ini", "new.ini"}));
}

// Renaming over a file with another hard link would part the two names: it
// is written in place instead, and both names see the new bytes.
TEST_F(SafeFile, AFileWithAnotherHardLinkIsWrittenInPlace) {
  const fs::path file = Folder() / "replay.bin";
  Write(file, "a longer old text");
  fs::create_hard_link(file, Folder() / "other name");
  const ino_t inode = Stat(file).st_ino;
  ASSERT_EQ(Replace(file, "short"), FileReplaceResult::Written);
  EXPECT_EQ(Stat(file).st_ino, inode);
  EXPECT_EQ(Bytes(file), "short");  // the old tail cut off
  EXPECT_EQ(Bytes(Folder() / "other name"), "short");
  EXPECT_EQ(Names(Folder()), (Set{"replay.bin", "other name"}));
}

// What cannot be written is refused with its reason, and whatever was at the
// path is left as it was.
TEST_F(SafeFile, WhatCannotBeWrittenIsLeftAsItWas) {
  const fs::path folder = Folder();
  Write(folder / "frozen.txt", "frozen");
  ASSERT_EQ(chmod((folder / "frozen.txt").c_str(), 0444), 0);
  fs::create_directory(folder / "a folder");
  ASSERT_EQ(mkfifo((folder / "fifo").c_str(), 0600), 0);
  fs::create_symlink("/dev/null", folder / "null");
  fs::create_symlink("loop b", folder / "loop a");
  fs::create_symlink("loop a", folder / "loop b");
  Write(folder / "a file", "plain");
  struct Case {
    fs::path path;
    FileReplaceResult result;
    int error;
  };
  const Case cases[] = {
      // No write bit at all: frozen by its owner, even for root.
      {folder / "frozen.txt", FileReplaceResult::ReadOnly, 0},
      {folder / "a folder", FileReplaceResult::Failed, EISDIR},
      {folder / "fifo", FileReplaceResult::Failed, EINVAL},
      {folder / "null", FileReplaceResult::Failed, EINVAL},
      {folder / "loop a", FileReplaceResult::Failed, ELOOP},
      {folder / "no folder" / "x.txt", FileReplaceResult::FolderMissing, ENOENT},
      {folder / "a file" / "x.txt", FileReplaceResult::Failed, ENOTDIR},
      {"", FileReplaceResult::Failed, EINVAL},
  };
  const Set before = Names(folder);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.string());
    int error = -1;
    EXPECT_STREQ(Name(Replace(c.path, "new", &error)), Name(c.result));
    EXPECT_EQ(error, c.error);
  }
  EXPECT_EQ(Names(folder), before);
  EXPECT_EQ(Bytes(folder / "frozen.txt"), "frozen");
  EXPECT_EQ(Bytes(folder / "a file"), "plain");
  EXPECT_TRUE(fs::is_directory(folder / "a folder"));
  EXPECT_EQ(fs::status(folder / "fifo").type(), fs::file_type::fifo);
  int error = 0;
  EXPECT_EQ(ReplaceFileContents(nullptr, "x", 1, &error), FileReplaceResult::Failed);
  EXPECT_EQ(error, EINVAL);
  EXPECT_EQ(ReplaceFileContents((folder / "new.txt").c_str(), nullptr, 1, &error),
            FileReplaceResult::Failed);
  EXPECT_FALSE(fs::exists(folder / "new.txt"));
}

// As an ordinary user: a folder that may not take a new file still lets a
// writable file in it be rewritten in place; a file of another owner is
// written in place so that it keeps its owner; a file or a folder that is not
// this user's to write is left alone.
TEST_F(SafeFile, WithoutRightsToTheFolderOrTheFileItFallsBackOrLeavesItAlone) {
  // The files are root's and the write nobody's.
  if (geteuid() != 0) GTEST_SKIP() << "needs root to make files of another owner";
  struct Case {
    const char* name;
    mode_t folderMode;
    mode_t fileMode;  // 0: no file
    FileReplaceResult result;
    bool inPlace;  // the same file, rewritten, rather than a new one
  };
  const Case cases[] = {
      {"a folder that takes no new file", 0555, 0666, FileReplaceResult::Written, true},
      {"no file in a folder that takes none", 0555, 0, FileReplaceResult::ReadOnly, false},
      {"another user's writable file", 0777, 0666, FileReplaceResult::Written, true},
      {"another user's file", 0777, 0644, FileReplaceResult::ReadOnly, false},
      {"a folder that may not be looked in", 0700, 0666, FileReplaceResult::Failed, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path folder = Folder() / "owned";
    fs::remove_all(folder);
    fs::create_directory(folder);
    const fs::path file = folder / "settings.ini";
    if (c.fileMode != 0) {
      Write(file, "old");
      ASSERT_EQ(chmod(file.c_str(), c.fileMode), 0);
    }
    ASSERT_EQ(chmod(folder.c_str(), c.folderMode), 0);
    const ino_t inode = c.fileMode != 0 ? Stat(file).st_ino : 0;
    const int result = RunUnprivileged([&] { return static_cast<int>(Replace(file, "new")); });
    if (result < 0) GTEST_SKIP() << "cannot give up root here";
    EXPECT_STREQ(Name(static_cast<FileReplaceResult>(result)), Name(c.result));
    ASSERT_EQ(chmod(folder.c_str(), 0700), 0);
    const bool written = c.result == FileReplaceResult::Written;
    EXPECT_EQ(fs::exists(file), c.fileMode != 0);
    if (c.fileMode != 0) {
      EXPECT_EQ(Bytes(file), written ? "new" : "old");
      EXPECT_EQ(Stat(file).st_ino == inode, c.inPlace || !written);
      EXPECT_EQ(Stat(file).st_uid, 0u);  // the owner kept
    }
    EXPECT_EQ(Names(folder), c.fileMode != 0 ? Set{"settings.ini"} : Set{});
  }
}

}  // namespace
