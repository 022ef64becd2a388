#!/usr/bin/env bash
# Sets up, builds and starts the game from the repository root, where data/ is.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/tools/build.sh"
cd "$root"
exec "$root/build/quindle"
