#!/usr/bin/env bash
# end_signal_check.sh BUILD_DIR: starts each program under a virtual X server
# (when there is no display), sends SIGTERM (or SIGINT) a while after exec, in
# start-up and in play, and prints how long each took to end and its exit
# code. Exit 1 when any did not end cleanly (rc 0) within a second. Run by
# hand: it measures real time, so it is no test. A signal sent the instant
# the exec happens may still find the dynamic loader mapping the libraries,
# before any of the program's code (its handlers) runs: it then ends the
# program with the default action (rc 143), which is reported, not failed.
set -u
build=$(cd "${1:-build}" && pwd)
source_dir=$(cd "$(dirname "$0")/.." && pwd)
if [[ -z "${DISPLAY:-}" ]]; then
  exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$build"
fi
export ALSOFT_DRIVERS=null
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# Records and settings go to the scratch folder, not the user's.
export HOME=$out XDG_DATA_HOME=$out/share XDG_CONFIG_HOME=$out/config XDG_STATE_HOME=$out/state
failed=0

# one NAME SIGNAL DELAY_MS COMMAND...
one() {
  local name=$1 signal=$2 delay=$3
  shift 3
  "$@" >"$out/log" 2>&1 &
  local pid=$!
  # From the exec on: before it, the signal would end the shell that forks it.
  local binary
  binary=$(readlink -f "$1")
  while [[ "$(readlink "/proc/$pid/exe" 2>/dev/null)" != "$binary" ]] && kill -0 "$pid" 2>/dev/null; do
    :
  done
  sleep "$((delay / 1000)).$(printf '%03d' $((delay % 1000)))"
  local sent
  sent=$(date +%s%N)
  kill -s "$signal" "$pid" 2>/dev/null
  # Generous: a busy machine may be slow to schedule the end.
  local waited=0
  while kill -0 "$pid" 2>/dev/null && ((waited < 1000)); do
    sleep 0.01
    waited=$((waited + 1))
  done
  if kill -0 "$pid" 2>/dev/null; then
    kill -KILL "$pid"
  fi
  wait "$pid"
  local rc=$?
  local ms=$((($(date +%s%N) - sent) / 1000000))
  local verdict=ok
  if ((delay == 0 && rc == 143)); then
    verdict=early
  elif ((rc != 0 || ms > 1000)); then
    verdict=FAIL
    failed=1
  fi
  printf '%-5s %-12s %-7s after %5d ms: rc=%3d, ended in %4d ms\n' "$verdict" "$name" "$signal" \
    "$delay" "$rc" "$ms"
}

# A copy of the data in the working directory, found first: what the
# programs write (records, replays) stays out of the source tree.
cp -r "$source_dir/data" "$out/data"
cd "$out"
for delay in 0 10 20 30 50 100 200 400 800 3000; do
  one quindle TERM "$delay" "$build/quindle"
done
one quindle INT 200 "$build/quindle"
one quindle INT 3000 "$build/quindle"
for delay in 0 20 100 400 2000; do
  one quindle-shot TERM "$delay" "$build/quindle-shot" "$out/shots"
  one quindle-ride TERM "$delay" "$build/quindle-ride" 1 30
done
for delay in 0 20 100 400; do
  one quindle-bot TERM "$delay" "$build/quindle-bot" 1
done
exit "$failed"
