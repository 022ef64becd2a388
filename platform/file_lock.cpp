/*
 * Guards something shared between processes with flock on an open descriptor. Take opens the file,
 * then tries the lock without blocking, and keeps the descriptor only on success; Release gives up
 * both.
 */
#include "platform/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

namespace {

void SleepBriefly(void*) {
  timespec pause{0, 5 * 1000 * 1000};
  // nanosleep writes the time left back into pause, so a signal does not restart the 5 ms.
  while (nanosleep(&pause, &pause) != 0 && errno == EINTR) {
  }
}

int OpenLockFile(const std::string& path) {
  constexpr int kFlags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
  int fd = open(path.c_str(), O_RDWR | O_CREAT | kFlags, 0666);
  // Another user's lock file, or one made read-only: a read descriptor locks as well.
  if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS)) {
    // The first error is the one reported: an ENOENT from the second open would pass for a missing
    // folder.
    const int first = errno;
    fd = open(path.c_str(), O_RDONLY | kFlags);
    if (fd < 0) errno = first;
  }
  if (fd < 0) return -1;
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    errno = EINVAL;
    return -1;
  }
  return fd;
}

}  // namespace

LockResult FileLock::Take(const std::string& path, const LockPatience& patience, int* error) {
  Release();
  const int fd = OpenLockFile(path);
  if (fd < 0) {
    if (error != nullptr) *error = errno;
    return errno == ENOENT || errno == ENOTDIR ? LockResult::FolderMissing : LockResult::Failed;
  }
  const int tries = patience.tries < 1 ? 1 : patience.tries;
  for (int attempt = 0; attempt < tries; ++attempt) {
    // Pauses fall only between tries: the default 200 tries sleep 199 times, about one second in
    // all.
    if (attempt > 0) (patience.pause != nullptr ? patience.pause : SleepBriefly)(patience.context);
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
      fd_ = fd;
      return LockResult::Held;
    }
    if (errno != EWOULDBLOCK && errno != EINTR) {
      if (error != nullptr) *error = errno;
      close(fd);
      return LockResult::Failed;
    }
  }
  if (error != nullptr) *error = EWOULDBLOCK;
  close(fd);
  return LockResult::Busy;
}

void FileLock::Release() {
  if (fd_ < 0) return;
  flock(fd_, LOCK_UN);
  close(fd_);
  fd_ = -1;
}
