/*
 * Runs a callback without root's rights, forking when the caller is root, and passes its result
 * back as the child's exit status.
 */
#include "tests/support/unprivileged.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

namespace {
constexpr uid_t kNobody = 65534;
// Shares the exit status with body's result, so a body returning 255 also reads as -1.
constexpr int kCannotDrop = 255;
}  // namespace

int RunUnprivileged(const std::function<int()>& body) {
  if (geteuid() != 0) return body();
  std::fflush(nullptr);  // nothing buffered is written twice
  const pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    // Groups go first: without root's user id they could no longer be changed.
    if (setgroups(0, nullptr) != 0 || setresgid(kNobody, kNobody, kNobody) != 0 ||
        setresuid(kNobody, kNobody, kNobody) != 0) {
      _exit(kCannotDrop);
    }
    _exit(body() & 0xff);
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  const int code = WEXITSTATUS(status);
  return code == kCannotDrop ? -1 : code;
}
