#!/usr/bin/env bash
# Sets up, builds and runs every test; the drawing tests get a virtual X server.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/tools/build.sh"
cd "$root/build"
# No sound card on test machines: OpenAL Soft's null backend stands in.
export ALSOFT_DRIVERS=null
if [ -n "${DISPLAY:-}" ] && [ "${QUINDLE_USE_DISPLAY:-0}" = 1 ]; then
  ctest --output-on-failure -j "$(nproc)"
else
  xvfb-run -a -s "-screen 0 1024x768x24" ctest --output-on-failure -j "$(nproc)"
fi
# The game as a player gets it: install, desktop files, the Debian package.
bash "$root/tools/package_check.sh" "$root/build"
# The same suite built with ASan and UBSan, then a short run of every fuzz harness.
bash "$root/tools/sanitize.sh"
