#include "platform/safe_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int kMaxLinkHops = 40;

struct Target {
  std::string path;    // the file itself, links followed
  std::string folder;  // its folder ("." for a bare name)
  std::string name;    // its name in the folder
  bool exists = false;
  struct stat info {};
};

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Follows symbolic links to the file they name, which need not exist yet.
bool Resolve(const char* path, Target& target, int& error) {
  std::string current = path;
  for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
    struct stat info {};
    if (lstat(current.c_str(), &info) != 0) {
      if (errno != ENOENT) {
        error = errno;
        return false;
      }
      target.exists = false;
      break;
    }
    if (!S_ISLNK(info.st_mode)) {
      target.exists = true;
      target.info = info;
      break;
    }
    char link[4096];
    const ssize_t length = readlink(current.c_str(), link, sizeof link);
    if (length < 0 || static_cast<std::size_t>(length) >= sizeof link) {
      error = length < 0 ? errno : ENAMETOOLONG;
      return false;
    }
    const std::string next(link, static_cast<std::size_t>(length));
    current = (next.front() == '/') ? next : FolderOf(current) + "/" + next;
    if (hop == kMaxLinkHops) {
      error = ELOOP;
      return false;
    }
  }
  target.path = current;
  target.folder = FolderOf(current);
  const std::size_t slash = current.find_last_of('/');
  target.name = slash == std::string::npos ? current : current.substr(slash + 1);
  return true;
}

bool WriteAll(int fd, const char* bytes, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = pwrite(fd, bytes + done, size - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

mode_t CurrentUmask() {
  const mode_t mask = umask(0);
  umask(mask);
  return mask;
}

// An unnamed file in the folder (nothing is left behind if we are killed
// before it is linked), or failing that one under a unique name.
int CreateTemporary(int folder, const Target& target, std::string& name) {
  name.clear();
  int fd = openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (fd >= 0) return fd;
  if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return -1;
  // The pid in the name lets a later save tell a dead process's leftovers.
  std::string pattern = target.folder + "/" + target.name + ".tmp-" + std::to_string(getpid()) + "-XXXXXX";
  fd = mkostemp(pattern.data(), O_CLOEXEC);
  if (fd >= 0) name = pattern.substr(pattern.find_last_of('/') + 1);
  return fd;
}

// Gives an unnamed file a unique name in the folder.
bool LinkTemporary(int fd, int folder, const Target& target, std::string& name) {
  const std::string procPath = "/proc/self/fd/" + std::to_string(fd);
  for (int attempt = 0; attempt < 100; ++attempt) {
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".tmp-%d-%d", static_cast<int>(getpid()), attempt);
    name = target.name + suffix;
    if (linkat(AT_FDCWD, procPath.c_str(), folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
    if (errno == EEXIST) continue;
    if (linkat(fd, "", folder, name.c_str(), AT_EMPTY_PATH) == 0) return true;
    if (errno != EEXIST) return false;
  }
  return false;
}

// "<name>.tmp-<pid>-<suffix>": the pid of the writer, or 0 for any other name.
pid_t TemporaryOwner(const std::string& entry, const std::string& name) {
  const std::string prefix = name + ".tmp-";
  if (entry.compare(0, prefix.size(), prefix) != 0) return 0;
  std::size_t at = prefix.size();
  std::int64_t pid = 0;
  const std::size_t digits = at;
  for (; at < entry.size() && entry[at] >= '0' && entry[at] <= '9' && pid <= 0x7fffffff; ++at) {
    pid = pid * 10 + (entry[at] - '0');
  }
  if (at == digits || at >= entry.size() || entry[at] != '-' || at + 1 == entry.size()) return 0;
  for (++at; at < entry.size(); ++at) {
    const char c = entry[at];
    const bool alnum = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!alnum) return 0;
  }
  return pid > 0 && pid <= 0x7fffffff ? static_cast<pid_t>(pid) : 0;
}

FileReplaceResult WriteInPlace(const Target& target, const char* bytes, std::size_t size, int& error) {
  const int fd = open(target.path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    error = errno;
    return (error == EACCES || error == EPERM || error == EROFS) ? FileReplaceResult::ReadOnly
                                                                  : FileReplaceResult::Failed;
  }
  struct stat info {};
  bool done = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  if (!done) error = EINVAL;
  // The new bytes go over the old ones before the rest is cut off, so a
  // failure part way leaves at worst the new text followed by old bytes.
  done = done && WriteAll(fd, bytes, size) && ftruncate(fd, static_cast<off_t>(size)) == 0 &&
         fsync(fd) == 0;
  if (!done && error == 0) error = errno;
  close(fd);
  return done ? FileReplaceResult::Written : FileReplaceResult::Failed;
}

}  // namespace

FileReplaceResult ReplaceFileContents(const char* path, const char* bytes, std::size_t size,
                                      int* error) {
  int problem = 0;
  const auto fail = [&](FileReplaceResult result) {
    if (error != nullptr) *error = problem;
    return result;
  };
  if (path == nullptr || *path == '\0' || (bytes == nullptr && size > 0)) {
    problem = EINVAL;
    return fail(FileReplaceResult::Failed);
  }
  Target target;
  if (!Resolve(path, target, problem)) return fail(FileReplaceResult::Failed);
  if (target.exists) {
    if (!S_ISREG(target.info.st_mode)) {
      problem = S_ISDIR(target.info.st_mode) ? EISDIR : EINVAL;
      return fail(FileReplaceResult::Failed);
    }
    // A file with no write bit at all is frozen by its owner, even for root.
    if ((target.info.st_mode & 0222) == 0 ||
        faccessat(AT_FDCWD, target.path.c_str(), W_OK, AT_EACCESS) != 0) {
      return fail(FileReplaceResult::ReadOnly);
    }
  }

  const int folder = open(target.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) {
    problem = errno;
    return fail(problem == ENOENT || problem == ENOTDIR ? FileReplaceResult::FolderMissing
                                                        : FileReplaceResult::Failed);
  }
  std::string tempName;
  const int fd = CreateTemporary(folder, target, tempName);
  if (fd < 0) {
    problem = errno;
    close(folder);
    // A folder we may not add to: the file itself may still be writable.
    const bool folderReadOnly = problem == EACCES || problem == EPERM || problem == EROFS;
    if (!folderReadOnly) return fail(FileReplaceResult::Failed);
    if (target.exists) return fail(WriteInPlace(target, bytes, size, problem));
    return fail(FileReplaceResult::ReadOnly);
  }
  const mode_t mode = target.exists ? (target.info.st_mode & 07777) : (0666 & ~CurrentUmask());
  bool keepsFile = fchmod(fd, mode) == 0;
  if (target.exists) {
    struct stat made {};
    keepsFile = keepsFile && fstat(fd, &made) == 0;
    if (keepsFile && (made.st_uid != target.info.st_uid || made.st_gid != target.info.st_gid)) {
      keepsFile = fchown(fd, target.info.st_uid, target.info.st_gid) == 0 && fchmod(fd, mode) == 0;
    }
    // Renaming over a file with other hard links would split them.
    keepsFile = keepsFile && target.info.st_nlink <= 1;
  }
  const auto discard = [&] {
    close(fd);
    if (!tempName.empty()) unlinkat(folder, tempName.c_str(), 0);
  };
  if (!keepsFile) {
    discard();
    close(folder);
    if (target.exists) return fail(WriteInPlace(target, bytes, size, problem));
    problem = EPERM;
    return fail(FileReplaceResult::Failed);
  }
  bool done = WriteAll(fd, bytes, size) && fsync(fd) == 0;
  if (done && tempName.empty()) done = LinkTemporary(fd, folder, target, tempName);
  done = done && renameat(folder, tempName.c_str(), folder, target.name.c_str()) == 0;
  if (!done) {
    problem = errno;
    discard();
    close(folder);
    return fail(FileReplaceResult::Failed);
  }
  close(fd);
  // The rename itself is on disk only once the folder is.
  fsync(folder);
  close(folder);
  return FileReplaceResult::Written;
}

int RemoveDeadTemporaries(const char* path, std::vector<std::string>* removed) {
  Target target;
  int problem = 0;
  if (path == nullptr || *path == '\0' || !Resolve(path, target, problem)) return 0;
  const int folder = open(target.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return 0;
  DIR* listing = fdopendir(folder);
  if (listing == nullptr) {
    close(folder);
    return 0;
  }
  int count = 0;
  while (const dirent* entry = readdir(listing)) {
    const std::string entryName = entry->d_name;
    const pid_t owner = TemporaryOwner(entryName, target.name);
    // Only a process that is gone: one alive, even another user's, may still rename it.
    if (owner == 0 || kill(owner, 0) == 0 || errno != ESRCH) continue;
    struct stat info {};
    if (fstatat(folder, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode)) continue;
    if (unlinkat(folder, entry->d_name, 0) != 0) continue;
    ++count;
    if (removed != nullptr) removed->push_back(target.folder + "/" + entryName);
  }
  closedir(listing);
  return count;
}
