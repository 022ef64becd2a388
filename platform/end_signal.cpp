#include "platform/end_signal.h"

#include <signal.h>

#include <csignal>

namespace {

// A signal can arrive at any instruction, so what it sets can only be a
// process-wide flag.
volatile std::sig_atomic_t endRequested = 0;

extern "C" void OnEndSignal(int) { endRequested = 1; }

}  // namespace

void InstallEndSignalHandlers() {
  struct sigaction action {};
  action.sa_handler = &OnEndSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

bool EndSignalled() { return endRequested != 0; }
