#include "platform/mesh_import_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "platform/file_read.h"
#include "platform/mesh_convert.h"
#include "platform/mesh_library.h"
#include "platform/mesh_message.h"

// Set by a sanitizer runtime, where the build has one (weak: null without).
extern "C" void __sanitizer_set_death_callback(void (*callback)(void)) __attribute__((weak));

namespace {

constexpr std::size_t kMaxMeshFileBytes = std::size_t{64} << 20;
// Address space the helper may take on top of what it inherits.
constexpr std::size_t kHelperMemoryBytes = std::size_t{512} << 20;
constexpr int kImportTimeMs = 5000;
// How long either side polls before it sleeps while waiting for the other.
constexpr std::int64_t kSpinMs = 2;

// The helper's answer; the arrays themselves are in the shared region.
struct Reply {
  std::uint32_t result = 0;  // a MeshImportResult
  std::uint64_t bytes = 0;
};

// The one helper process of the game and the memory it writes its answers
// into. Process-wide like the game's own stderr: it holds no game state.
struct Helper {
  std::mutex mutex;  // one import at a time, whichever thread asks
  pid_t pid = -1;
  int socket = -1;
  bool fresh = true;  // has served no file yet
  char* region = nullptr;  // kMaxMeshMessageBytes shared with the helper
  const char* library = kMeshLibraryName;  // what the next helper opens
};

Helper& TheHelper() {
  static Helper helper;
  return helper;
}

std::int64_t MonotonicMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// What the process holds now, from /proc (0 when unknown).
std::size_t AddressSpaceBytes() {
  std::FILE* statm = std::fopen("/proc/self/statm", "r");
  if (statm == nullptr) return 0;
  unsigned long long pages = 0;
  const bool read = std::fscanf(statm, "%llu", &pages) == 1;
  std::fclose(statm);
  return read ? static_cast<std::size_t>(pages) * static_cast<std::size_t>(sysconf(_SC_PAGESIZE)) : 0;
}

void LimitHelper() {
  const rlimit noCore{0, 0};
  setrlimit(RLIMIT_CORE, &noCore);
  const std::size_t current = AddressSpaceBytes();
  if (current != 0) {
    const rlim_t cap = static_cast<rlim_t>(current + kHelperMemoryBytes);
    const rlimit memory{cap, cap};
    setrlimit(RLIMIT_AS, &memory);
  }
}

bool SendAll(int socket, const void* bytes, std::size_t size) {
  const char* at = static_cast<const char*>(bytes);
  while (size > 0) {
    const ssize_t n = send(socket, at, size, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    at += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// One request: one byte, with the file's descriptor riding along.
struct FileMessage {
  char byte = 'm';
  iovec part{&byte, 1};
  alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
  msghdr message{};

  FileMessage() {
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
  }
  FileMessage(const FileMessage&) = delete;
  FileMessage& operator=(const FileMessage&) = delete;
};

int ReceiveFile(int socket) {
  FileMessage request;
  msghdr& message = request.message;
  // Requests come back to back at start-up; a short spin before sleeping
  // saves the wake-up of an idle processor on each.
  ssize_t n = -1;
  const std::int64_t spinUntil = MonotonicMs() + kSpinMs;
  do {
    n = recvmsg(socket, &message, MSG_CMSG_CLOEXEC | MSG_DONTWAIT);
  } while (n < 0 && (errno == EAGAIN || errno == EINTR) && MonotonicMs() < spinUntil);
  while (n < 0 && (errno == EAGAIN || errno == EINTR)) n = recvmsg(socket, &message, MSG_CMSG_CLOEXEC);
  if (n <= 0) return -1;
  const cmsghdr* header = CMSG_FIRSTHDR(&message);
  if (header == nullptr || header->cmsg_level != SOL_SOCKET || header->cmsg_type != SCM_RIGHTS) return -1;
  int fd = -1;
  std::memcpy(&fd, CMSG_DATA(header), sizeof fd);
  return fd;
}

Reply ImportOne(int fd, char* region, const MeshLibrary& library) {
  Reply reply;
  std::string bytes;
  MeshData data;
  if (ReadOpenFile(fd, kMaxMeshFileBytes, bytes) != FileReadResult::Read ||
      !ImportMeshBytes(bytes.data(), bytes.size(), library, data)) {
    reply.result = static_cast<std::uint32_t>(MeshImportResult::NotAMesh);
    return reply;
  }
  reply.bytes = MeshMessageBytes(data);
  if (reply.bytes > kMaxMeshMessageBytes) {
    reply.result = static_cast<std::uint32_t>(MeshImportResult::TooLarge);
    reply.bytes = 0;
    return reply;
  }
  EncodeMeshMessage(data, region);
  reply.result = static_cast<std::uint32_t>(MeshImportResult::Done);
  return reply;
}

// A helper that a file kills just dies: the game sees it and logs one line.
// Crash handlers inherited through the fork (a sanitizer's or a fuzzer's)
// would report its death as the game's own, and write their crash files.
void DieQuietly() {
  for (const int deadly : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS, SIGXCPU, SIGXFSZ,
                           SIGALRM, SIGUSR1, SIGUSR2}) {
    signal(deadly, SIG_DFL);
  }
  if (__sanitizer_set_death_callback != nullptr) __sanitizer_set_death_callback(nullptr);
}

[[noreturn]] void ServeImports(int socket, char* region, const char* libraryName) {
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  DieQuietly();
  signal(SIGINT, SIG_IGN);  // the game decides what a Ctrl-C means
  signal(SIGTERM, SIG_DFL);
  signal(SIGPIPE, SIG_DFL);
  // Only its own socket and standard streams stay open; the library's
  // reports would only be noise, the game logs one line.
  const int devNull = open("/dev/null", O_WRONLY);
  if (devNull >= 0) dup2(devNull, STDERR_FILENO);
  if (dup2(socket, 3) != 3) _exit(1);
  close_range(4, ~0u, 0);
  // Opened here and not in the game, so that only this process maps it;
  // before the limit, which is for what the files make it do.
  MeshLibrary library;
  const bool opened = OpenMeshLibrary(libraryName, library);
  LimitHelper();
  for (;;) {
    const int fd = ReceiveFile(3);
    if (fd < 0) _exit(0);  // the game has gone
    Reply reply;
    if (!opened) {
      reply.result = static_cast<std::uint32_t>(MeshImportResult::NoLibrary);
    } else {
      try {
        reply = ImportOne(fd, region, library);
      } catch (...) {
        reply.result = static_cast<std::uint32_t>(MeshImportResult::NotAMesh);
      }
    }
    close(fd);
    if (!SendAll(3, &reply, sizeof reply)) _exit(0);
  }
}

void StopHelper(Helper& helper) {
  if (helper.pid > 0) {
    kill(helper.pid, SIGKILL);
    int status = 0;
    while (waitpid(helper.pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  if (helper.socket >= 0) close(helper.socket);
  helper.pid = -1;
  helper.socket = -1;
  helper.fresh = true;
}

bool StartHelper(Helper& helper) {
  if (helper.region == nullptr) {
    void* region = mmap(nullptr, kMaxMeshMessageBytes, PROT_READ | PROT_WRITE,
                        MAP_SHARED | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (region == MAP_FAILED) return false;
    helper.region = static_cast<char*>(region);
  }
  int ends[2] = {-1, -1};
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return false;
  const pid_t pid = fork();
  if (pid < 0) {
    close(ends[0]);
    close(ends[1]);
    return false;
  }
  if (pid == 0) {
    close(ends[0]);
    ServeImports(ends[1], helper.region, helper.library);
  }
  close(ends[1]);
  helper.pid = pid;
  helper.socket = ends[0];
  helper.fresh = true;
  return true;
}

bool SendFile(int socket, int fd) {
  FileMessage request;
  msghdr& message = request.message;
  cmsghdr* header = CMSG_FIRSTHDR(&message);
  header->cmsg_level = SOL_SOCKET;
  header->cmsg_type = SCM_RIGHTS;
  header->cmsg_len = CMSG_LEN(sizeof(int));
  std::memcpy(CMSG_DATA(header), &fd, sizeof fd);
  ssize_t n = 0;
  do {
    n = sendmsg(socket, &message, MSG_NOSIGNAL);
  } while (n < 0 && errno == EINTR);
  return n == 1;
}

// Waits for the whole reply until the deadline; false when the helper died
// or ran out of time (timedOut tells which).
bool ReceiveReply(int socket, Reply& reply, bool& timedOut) {
  timedOut = false;
  const std::int64_t deadline = MonotonicMs() + kImportTimeMs;
  const std::int64_t spinUntil = MonotonicMs() + kSpinMs;
  char* at = reinterpret_cast<char*>(&reply);
  std::size_t left = sizeof reply;
  while (left > 0) {
    if (MonotonicMs() < spinUntil) {
      const ssize_t got = recv(socket, at, left, MSG_DONTWAIT);
      if (got > 0) {
        at += got;
        left -= static_cast<std::size_t>(got);
        continue;
      }
      if (got == 0 || (errno != EAGAIN && errno != EINTR)) return false;
      continue;
    }
    const std::int64_t wait = deadline - MonotonicMs();
    if (wait <= 0) {
      timedOut = true;
      return false;
    }
    pollfd ready{socket, POLLIN, 0};
    const int n = poll(&ready, 1, static_cast<int>(wait));
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) {
      timedOut = true;
      return false;
    }
    if (n < 0) return false;
    const ssize_t got = recv(socket, at, left, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    at += got;
    left -= static_cast<std::size_t>(got);
  }
  return true;
}

MeshImportResult ImportOnce(Helper& helper, int fd, MeshData& out) {
  if (helper.pid < 0 && !StartHelper(helper)) return MeshImportResult::NoProcess;
  Reply reply;
  bool timedOut = false;
  // Each import reads the file from its start, whatever an earlier try did.
  lseek(fd, 0, SEEK_SET);
  if (!SendFile(helper.socket, fd) || !ReceiveReply(helper.socket, reply, timedOut)) {
    StopHelper(helper);
    return timedOut ? MeshImportResult::TimedOut : MeshImportResult::Crashed;
  }
  helper.fresh = false;
  const auto result = static_cast<MeshImportResult>(reply.result);
  if (result == MeshImportResult::Done) {
    if (reply.bytes <= kMaxMeshMessageBytes &&
        DecodeMeshMessage(helper.region, static_cast<std::size_t>(reply.bytes), out)) {
      return MeshImportResult::Done;
    }
    StopHelper(helper);  // it sent something no sound helper would
    return MeshImportResult::Crashed;
  }
  // A file the library choked on may have left its heap in any state.
  StopHelper(helper);
  if (result == MeshImportResult::TooLarge || result == MeshImportResult::NoLibrary) return result;
  return MeshImportResult::NotAMesh;
}

}  // namespace

bool StartMeshImportHelper() {
  Helper& helper = TheHelper();
  const std::lock_guard<std::mutex> lock(helper.mutex);
  return helper.pid >= 0 || StartHelper(helper);
}

MeshImportResult ImportMeshInHelper(int fd, MeshData& out) {
  out = MeshData{};
  Helper& helper = TheHelper();
  const std::lock_guard<std::mutex> lock(helper.mutex);
  const bool wasFresh = helper.pid < 0 || helper.fresh;
  MeshImportResult result = ImportOnce(helper, fd, out);
  // A helper that had served other files may have been harmed by one of
  // them; a failure there earns one more try in a fresh helper.
  if (result != MeshImportResult::Done && result != MeshImportResult::TimedOut && !wasFresh) {
    result = ImportOnce(helper, fd, out);
  }
  return result;
}

std::string MeshImportProblem(MeshImportResult result) {
  switch (result) {
    case MeshImportResult::Done: return "read";
    case MeshImportResult::NotAMesh: return "not a mesh the game can read";
    case MeshImportResult::Crashed: return "it crashed the mesh reader";
    case MeshImportResult::TimedOut: return "reading it took too long";
    case MeshImportResult::TooLarge: return "too large";
    case MeshImportResult::NoProcess: return "no process to read it in";
    case MeshImportResult::NoLibrary:
      return std::string("the mesh library ") + TheHelper().library + " is missing or unusable";
  }
  return "cannot be read";
}

ScopedMeshLibraryName::ScopedMeshLibraryName(const char* name) : previous_(TheHelper().library) {
  const std::lock_guard<std::mutex> lock(TheHelper().mutex);
  StopHelper(TheHelper());
  TheHelper().library = name;
}

ScopedMeshLibraryName::~ScopedMeshLibraryName() {
  const std::lock_guard<std::mutex> lock(TheHelper().mutex);
  StopHelper(TheHelper());
  TheHelper().library = previous_;
}
