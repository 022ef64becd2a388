#!/usr/bin/env bash
# Runs our game and Neverball side by side under one virtual X server at
# 640 x 480, interleaved, ROUNDS times, and prints the medians and ratios.
# Both are measured alike by build/libframe_probe.so, preloaded: exec to
# first frame, CPU per frame of the main thread and of the whole process,
# frame intervals, threads and peak memory.
#   ours, title:    build/quindle itself, left on the title
#   ours, in play:  build/quindle-ride N (the autopilot rides stage N at game pace)
#   peer, title:    neverball;   peer, in play: neverball --level $PEER_LEVEL
#   platform alone: build/bare-platform (SDL, GL and OpenAL opened as the game
#                   opens them, a clear and one flat draw per frame): the floor
#                   under any game on this stack
# Usage: tools/peer_compare.sh   (ROUNDS=3 SECONDS_PER_RUN=10 PEER_LEVEL=map-easy/easy.sol)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
rounds="${ROUNDS:-3}"
seconds="${SECONDS_PER_RUN:-10}"
peer_level="${PEER_LEVEL:-map-easy/easy.sol}"

if ! command -v /usr/games/neverball >/dev/null; then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends neverball
fi
bash "$root/tools/setup.sh" --tests
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" -j6 --target quindle quindle-ride frame_probe bare-platform >/dev/null

scratch="$(mktemp -d)"
display=":$((90 + RANDOM % 100))"
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null; rm -rf "$scratch"' EXIT
sleep 1
export DISPLAY="$display" ALSOFT_DRIVERS=null
# The peer's settings: a 640 x 480 window, no vsync, in a home of its own.
mkdir -p "$scratch/home/.neverball"
printf 'fullscreen 0\nwidth 640\nheight 480\nvsync 0\n' > "$scratch/home/.neverball/neverballrc"
# Our records stay untouched: the game runs on a copy of data/.
cp -r "$root/data" "$scratch/data"

# probe NAME SKIP COMMAND...: one measured run, its line appended to NAME's file.
probe() {
  local name="$1" skip="$2"
  shift 2
  local out="$scratch/$name.last"
  rm -f "$out"
  (cd "$scratch" && HOME="$scratch/home" FRAME_PROBE_OUT="$out" FRAME_PROBE_SKIP="$skip" \
     FRAME_PROBE_SECONDS="$seconds" FRAME_PROBE_T0_NS="$(date +%s%N)" \
     LD_PRELOAD="$root/build/libframe_probe.so" timeout $((seconds + 60)) "$@" >/dev/null 2>&1) || true
  if [ -s "$out" ]; then cat "$out" >> "$scratch/$name"; else echo "  $name: no measurement"; fi
}

for round in $(seq "$rounds"); do
  echo "round $round of $rounds"
  probe ours_title 2 "$root/build/quindle"
  probe peer_title 2 /usr/games/neverball
  probe bare 2 "$root/build/bare-platform" $((seconds + 5))
  for stage in 1 2 3; do
    probe "ours_stage$stage" -1 "$root/build/quindle-ride" "$stage" $((seconds + 30))
    probe peer_play 2 /usr/games/neverball --level "$peer_level"
  done
done

# median FILE KEY: the median of KEY=value over FILE's lines.
median() {
  [ -s "$1" ] || { echo nan; return; }
  grep -o "$2=[^ ]*" "$1" | cut -d= -f2 | sort -g |
    awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

row() {  # row LABEL KEY OURS_FILE PEER_FILE
  local ours peer bare
  ours="$(median "$scratch/$3" "$2")"
  peer="$(median "$scratch/$4" "$2")"
  bare="$(median "$scratch/bare" "$2")"
  awk -v l="$1" -v o="$ours" -v p="$peer" -v b="$bare" \
    'BEGIN { r = (p + 0 > 0) ? sprintf("%.2f", o / p) : "-"; printf "%-44s %10s %10s %8s %10s\n", l, o, p, r, b }'
}

printf '\n%-44s %10s %10s %8s %10s\n' "median of $rounds rounds, ${seconds} s each" ours Neverball ratio platform
row "exec to first frame, s" first_frame_s ours_title peer_title
row "main thread per frame, title, ms" main_ms_median ours_title peer_title
row "total CPU per frame, title, ms" total_ms_per_frame ours_title peer_title
for stage in 1 2 3; do
  row "main thread per frame, stage $stage, ms" main_ms_median "ours_stage$stage" peer_play
  row "total CPU per frame, stage $stage, ms" total_ms_per_frame "ours_stage$stage" peer_play
  row "frame interval p99, stage $stage, ms" interval_ms_p99 "ours_stage$stage" peer_play
  row "frame interval worst, stage $stage, ms" interval_ms_worst "ours_stage$stage" peer_play
done
row "peak RSS, title, MB" peak_rss_mb ours_title peer_title
row "peak RSS, stage 3 / in play, MB" peak_rss_mb ours_stage3 peer_play
row "threads, title" threads ours_title peer_title
row "threads, stage 3 / in play" threads ours_stage3 peer_play
