// The records lock: taken when free, waited for a bounded number of tries
// when another holder has it, never hanging.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "platform/file_lock.h"
#include "tests/support/headless_game.h"

namespace {

// Counts the pauses, and lets the other holder go at the pause given.
struct FakePause {
  int pauses = 0;
  int releaseAt = -1;
  FileLock* holder = nullptr;

  static void Pause(void* context) {
    auto& fake = *static_cast<FakePause*>(context);
    if (++fake.pauses == fake.releaseAt) fake.holder->Release();
  }
  LockPatience Patience(int tries) { return LockPatience{tries, &FakePause::Pause, this}; }
};

constexpr const char* kLockPath = "data/txt/score.txt.lock";

TEST(PlatformFileLock, AFreeLockIsTakenAtOnceAndMadeWhenMissing) {
  ScopedDataDir dir;
  FakePause fake;
  FileLock lock;
  EXPECT_EQ(lock.Take(kLockPath, fake.Patience(5)), LockResult::Held);
  EXPECT_TRUE(lock.Held());
  EXPECT_EQ(fake.pauses, 0);
  EXPECT_TRUE(std::filesystem::is_regular_file(kLockPath));
  lock.Release();
  // Released, and the file stays: the next one takes it at once.
  FileLock again;
  EXPECT_EQ(again.Take(kLockPath, fake.Patience(5)), LockResult::Held);
  EXPECT_TRUE(std::filesystem::exists(kLockPath));
}

TEST(PlatformFileLock, AHeldLockIsWaitedForThenGivenUpOnAfterTheTries) {
  ScopedDataDir dir;
  FileLock other;
  ASSERT_EQ(other.Take(kLockPath, {}), LockResult::Held);

  FakePause released{0, 3, &other};
  FileLock lock;
  EXPECT_EQ(lock.Take(kLockPath, released.Patience(10)), LockResult::Held);
  EXPECT_EQ(released.pauses, 3);
  lock.Release();

  ASSERT_EQ(other.Take(kLockPath, {}), LockResult::Held);
  FakePause kept;
  int error = 0;
  EXPECT_EQ(lock.Take(kLockPath, kept.Patience(4), &error), LockResult::Busy);
  EXPECT_EQ(kept.pauses, 3);  // four tries, three pauses between
  EXPECT_FALSE(lock.Held());
}

TEST(PlatformFileLock, NoFolderOrNoLockFileIsReportedNotWaitedOn) {
  ScopedDataDir dir;
  FakePause fake;
  FileLock lock;
  EXPECT_EQ(lock.Take("data/none/score.txt.lock", fake.Patience(5)), LockResult::FolderMissing);
  std::filesystem::create_directory(kLockPath);  // a folder where the lock file should be
  EXPECT_EQ(lock.Take(kLockPath, fake.Patience(5)), LockResult::Failed);
  EXPECT_EQ(fake.pauses, 0);
  EXPECT_FALSE(lock.Held());
}

// A lock file this user may only read still locks.
TEST(PlatformFileLock, AReadOnlyLockFileStillLocks) {
  ScopedDataDir dir;
  dir.WriteFile(kLockPath, "");
  ASSERT_EQ(chmod(kLockPath, 0444), 0);
  FileLock lock;
  EXPECT_EQ(lock.Take(kLockPath, {}), LockResult::Held);
  FakePause fake;
  FileLock other;
  EXPECT_EQ(other.Take(kLockPath, fake.Patience(2)), LockResult::Busy);
}

}  // namespace
