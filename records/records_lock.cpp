/*
 * Tries to take a save's lock and turns the result into silence or one log line. Nothing is
 * returned, so a caller that must know whether the lock is held has to ask elsewhere.
 */
#include "records/records_lock.h"

#include <cstring>

#include "platform/log.h"

void TakeSaveLock(FileLock& lock, const std::string& lockPath, const char* what, const LockPatience& patience) {
  int error = 0;
  switch (lock.Take(lockPath, patience, &error)) {
    case LockResult::Held: return;
    case LockResult::FolderMissing: return;
    case LockResult::Busy:
      LogFileProblem(lockPath, std::string("another game kept ") + what + " locked; saving without the lock");
      return;
    case LockResult::Failed:
      LogFileProblem(lockPath, std::string("cannot lock ") + what + " (" + std::strerror(error) +
                                   "); saving without the lock");
      return;
  }
}
