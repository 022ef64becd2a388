#!/usr/bin/env bash
# Sets up what is missing, builds the game alone (not the tools and tests) and
# starts it on this tree's data. Extra arguments go to the game. The build
# shows one line of progress; its whole log is kept in build/play-build.log
# and shown when it fails. JOBS sets the parallelism (default: the processor
# count).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/tools/setup.sh"

build="$root/build"
mkdir -p "$build"
log="$build/play-build.log"
: >"$log"

# On a terminal the line is rewritten in place; elsewhere it is printed once.
progress() {
  if [ -t 1 ]; then printf '\rBuilding QUINDLE: %s ' "$1"; fi
}
echo -n "Building QUINDLE"
[ -t 1 ] || echo " (the log goes to $log)"
built=0
{
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo &&
    cmake --build "$build" --target quindle -j "${JOBS:-$(nproc)}"
} >>"$log" 2>&1 &
builder=$!
# Follows the log as it grows, for make's "[ 42%]" and ninja's "[12/40]".
tail -n +1 -s 0.2 -f --pid="$builder" "$log" 2>/dev/null | while IFS= read -r line; do
  if [[ "$line" =~ ^\[\ *([0-9]+)%\] ]]; then
    progress "${BASH_REMATCH[1]}%"
  elif [[ "$line" =~ ^\[([0-9]+)/([0-9]+)\] ]]; then
    progress "$((BASH_REMATCH[1] * 100 / BASH_REMATCH[2]))%"
  fi
done
wait "$builder" || built=$?
if [ "$built" -ne 0 ]; then
  [ -t 1 ] && echo
  cat "$log" >&2
  echo "play: the build failed (the log above is kept in $log)" >&2
  exit 1
fi
if [ -t 1 ]; then printf '\rBuilding QUINDLE: done \n'; else echo "Built."; fi
exec "$build/quindle" --data "$root/data" "$@"
