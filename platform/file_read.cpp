#include "platform/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// Opens without blocking (a FIFO would wait for a writer) and checks the
// kind and size on the open descriptor, so nothing can be swapped in between.
int OpenChecked(const char* path, std::size_t maxBytes, FileReadResult& result, int& error,
                std::size_t& size) {
  error = 0;
  size = 0;
  if (path == nullptr) {
    result = FileReadResult::Missing;
    return -1;
  }
  // A device is not even opened where it can be told first: opening some
  // has effects of its own (a tape rewinds, a serial line hangs up).
  struct stat info {};
  if (stat(path, &info) == 0 && !S_ISREG(info.st_mode)) {
    result = FileReadResult::NotRegular;
    return -1;
  }
  const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    error = errno;
    result = (error == ENOENT || error == ENOTDIR) ? FileReadResult::Missing : FileReadResult::Failed;
    return -1;
  }
  if (fstat(fd, &info) != 0) {
    error = errno;
    close(fd);
    result = FileReadResult::Failed;
    return -1;
  }
  if (!S_ISREG(info.st_mode)) {
    close(fd);
    result = FileReadResult::NotRegular;
    return -1;
  }
  if (info.st_size < 0 || static_cast<unsigned long long>(info.st_size) > maxBytes) {
    close(fd);
    result = FileReadResult::TooLarge;
    return -1;
  }
  // Regular files never block; reads go back to the ordinary blocking mode.
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  size = static_cast<std::size_t>(info.st_size);
  result = FileReadResult::Read;
  return fd;
}

}  // namespace

const char* FileReadProblem(FileReadResult result, int error) {
  switch (result) {
    case FileReadResult::Read: return "read";
    case FileReadResult::Missing: return "no such file";
    case FileReadResult::NotRegular: return "not a regular file";
    case FileReadResult::TooLarge: return "too large";
    case FileReadResult::Failed: return error != 0 ? std::strerror(error) : "cannot be read";
  }
  return "cannot be read";
}

int OpenRegularFileDescriptor(const char* path, std::size_t maxBytes, FileReadResult& result,
                              int* error) {
  int openError = 0;
  std::size_t size = 0;
  const int fd = OpenChecked(path, maxBytes, result, openError, size);
  if (error != nullptr) *error = openError;
  return fd;
}

FileReadResult ReadOpenFile(int fd, std::size_t maxBytes, std::string& out, int* error) {
  out.clear();  // keeps any capacity the caller reserved
  if (error != nullptr) *error = 0;
  // Grows as it goes: the file may shrink or grow while it is read, but the
  // string never passes the cap.
  std::size_t filled = 0;
  for (;;) {
    if (filled == out.size()) {
      if (out.size() >= maxBytes) {
        // At the cap: one more byte means the file is too large.
        char probe = 0;
        const ssize_t more = read(fd, &probe, 1);
        if (more < 0 && errno == EINTR) continue;
        if (more == 0) break;
        out.clear();
        if (more > 0) return FileReadResult::TooLarge;
        if (error != nullptr) *error = errno;
        return FileReadResult::Failed;
      }
      out.resize(std::min(maxBytes, std::max({out.size() * 2, out.capacity(), std::size_t{4096}})));
    }
    const ssize_t got = read(fd, out.data() + filled, out.size() - filled);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      if (error != nullptr) *error = errno;
      out.clear();
      return FileReadResult::Failed;
    }
    filled += static_cast<std::size_t>(got);
  }
  out.resize(filled);
  return FileReadResult::Read;
}

FileReadResult ReadWholeFile(const char* path, std::size_t maxBytes, std::string& out, int* error) {
  out.clear();
  FileReadResult result = FileReadResult::Failed;
  int openError = 0;
  std::size_t size = 0;
  const int fd = OpenChecked(path, maxBytes, result, openError, size);
  if (error != nullptr) *error = openError;
  if (fd < 0) return result;
  out.reserve(std::min(size, maxBytes) + 1);  // + 1: the read that finds the end
  result = ReadOpenFile(fd, maxBytes, out, error);
  close(fd);
  return result;
}

std::FILE* OpenRegularFile(const char* path, std::size_t maxBytes, FileReadResult& result,
                           int* error) {
  int openError = 0;
  std::size_t size = 0;
  const int fd = OpenChecked(path, maxBytes, result, openError, size);
  if (error != nullptr) *error = openError;
  if (fd < 0) return nullptr;
  std::FILE* file = fdopen(fd, "rb");
  if (file == nullptr) {
    if (error != nullptr) *error = errno;
    close(fd);
    result = FileReadResult::Failed;
  }
  return file;
}

bool IsRegularFile(const char* path) {
  struct stat info {};
  return path != nullptr && stat(path, &info) == 0 && S_ISREG(info.st_mode);
}
