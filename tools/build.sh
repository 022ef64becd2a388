#!/usr/bin/env bash
# Installs what is missing and builds everything into build/: the game, the
# tools, the tests and the benchmarks (the test command runs this).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/tools/setup.sh" --tests
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUINDLE_TESTS=ON >/dev/null
cmake --build "$root/build" -j "$(nproc)"
