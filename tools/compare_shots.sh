#!/usr/bin/env bash
# Takes quindle-shot's screenshots with two builds and compares them: every
# channel of every pixel may differ by at most one level.
# Usage: compare_shots.sh BEFORE_BUILD_DIR AFTER_BUILD_DIR
# Each run gets its own copy of data/, so the records the tour writes cannot
# make the two runs differ.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
before_build="$(cd "$1" && pwd)"
after_build="$(cd "$2" && pwd)"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
export ALSOFT_DRIVERS=null
for side in before after; do
  build="$before_build"
  [ "$side" = after ] && build="$after_build"
  mkdir -p "$scratch/$side/run"
  cp -r "$root/data" "$scratch/$side/run/data"
  (cd "$scratch/$side/run" &&
     xvfb-run -a -s "-screen 0 1024x768x24" "$build/quindle-shot" "$scratch/$side/shots" >/dev/null)
done
"$after_build/shot-diff" "$scratch/before/shots" "$scratch/after/shots"
