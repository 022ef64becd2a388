#pragma once
#include <cstddef>
#include <string>
#include <vector>

// Writes a small file so that a crash, a kill or a full disk at any moment
// leaves either the old bytes or the new ones on disk, never a mix.
enum class FileReplaceResult {
  Written,
  ReadOnly,       // the file exists and may not be written (no write bit, or not this user's to write): left alone
  FolderMissing,  // no such folder: nothing written
  Failed,         // anything else (not a regular file, I/O error, disk full); the old file is intact
};

// Replaces the file's contents with bytes. The new file is written beside it
// under a name no other process uses and renamed over it, keeping its mode
// and owner; a symbolic link is followed and its target replaced. Where the
// folder cannot hold a new file, or the owner or other hard links could not
// be kept, the file is rewritten in place instead. error gets errno for Failed.
FileReplaceResult ReplaceFileContents(const char* path, const char* bytes, std::size_t size,
                                      int* error = nullptr);

// A process killed while replacing the file may leave its temporary
// "<name>.tmp-<pid>-<suffix>" beside it. Removes those whose process is gone
// (kill(pid, 0) fails with ESRCH), never a live one's; links are followed to
// the file as above. Returns how many went, their paths in removed.
int RemoveDeadTemporaries(const char* path, std::vector<std::string>* removed = nullptr);
