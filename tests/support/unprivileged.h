#pragma once
#include <functional>

// Runs body as an ordinary user, for the paths that depend on permissions:
// as root, in a child process that has given up root (nobody's user and
// group); otherwise here. Returns body's result (0 to 254), or -1 when root
// could not be given up.
int RunUnprivileged(const std::function<int()>& body);
