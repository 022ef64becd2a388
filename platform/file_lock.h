#pragma once
#include <string>

// How long to wait for a lock another process holds: a number of
// non-blocking tries with a pause between them, so a game never hangs on a
// lock whose holder stopped. The pause is the caller's to choose.
struct LockPatience {
  int tries = 200;
  void (*pause)(void* context) = nullptr;  // null: a 5 ms sleep
  void* context = nullptr;
};

enum class LockResult {
  Held,
  Busy,           // another process held it through every try
  FolderMissing,  // no folder to put the lock file in
  Failed,         // the lock file cannot be made or opened
};

// An advisory, exclusive lock (flock) on a small lock file, made when
// missing and never removed: removing it would let two processes lock
// different files of the same name. Released when this goes.
class FileLock {
 public:
  FileLock() = default;
  ~FileLock() { Release(); }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // Takes the lock on path; error gets errno for Failed.
  LockResult Take(const std::string& path, const LockPatience& patience, int* error = nullptr);
  void Release();
  bool Held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};
