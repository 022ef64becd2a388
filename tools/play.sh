#!/usr/bin/env bash
# Sets up what is missing, builds the game alone (not the tools and tests) and
# starts it on this tree's data. Extra arguments go to the game.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/tools/setup.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" --target quindle -j "$(nproc)"
exec "$root/build/quindle" --data "$root/data" "$@"
