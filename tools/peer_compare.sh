#!/usr/bin/env bash
# Runs our game and Neverball side by side under one virtual X server, at
# each window size of SIZES, interleaved, ROUNDS times, and prints the
# medians and ratios. Both run with the GL driver on a thread of its own
# (mesa_glthread; our game turns it on itself) and are measured alike by
# build/libframe_probe.so, preloaded: CPU per frame of the whole process and
# of the main and driver threads, frame intervals, peak and private memory,
# and, in a second, shorter run, the fragments shaded per frame.
#   ours, in play:  build/quindle-ride N S WxH (the autopilot rides stage N at
#                   game pace in a WxH window, render_scale RENDER_SCALE)
#   peer, in play:  neverball --level $PEER_LEVEL in a WxH window, its own defaults otherwise
#   platform alone: build/bare-platform S WxH (SDL, GL and OpenAL opened as the
#                   game opens them, a clear and one flat draw per frame): the
#                   floor under any game on this stack
# Usage: tools/peer_compare.sh
#   (ROUNDS=3 SECONDS_PER_RUN=10 SIZES="1280x720 1920x1080 2560x1440"
#    STAGES="1 3" RENDER_SCALE=auto PEER_LEVEL=map-easy/easy.sol)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
rounds="${ROUNDS:-3}"
seconds="${SECONDS_PER_RUN:-10}"
peer_level="${PEER_LEVEL:-map-easy/easy.sol}"

sizes="${SIZES:-1280x720 1920x1080 2560x1440}"
stages="${STAGES:-1 3}"
render_scale="${RENDER_SCALE:-auto}"

if ! command -v /usr/games/neverball >/dev/null; then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends neverball
fi
bash "$root/tools/setup.sh" --tests
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" -j6 --target quindle-ride frame_probe bare-platform >/dev/null

scratch="$(mktemp -d)"
display=":$((90 + RANDOM % 100))"
# Big enough for the largest window.
Xvfb "$display" -screen 0 2560x1440x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null; rm -rf "$scratch"' EXIT
sleep 1
export DISPLAY="$display" ALSOFT_DRIVERS=null
# Our records stay untouched: the game runs on a copy of data/.
cp -r "$root/data" "$scratch/data"
mkdir -p "$scratch/home/.neverball"

# probe NAME SKIP FRAGMENTS COMMAND...: one measured run, its line appended to
# NAME's file. FRAGMENTS=1 counts fragments (a run of its own: counting waits).
probe() {
  local name="$1" skip="$2" fragments="$3"
  shift 3
  local out="$scratch/$name.last" run_seconds="$seconds"
  [ "$fragments" = 1 ] && run_seconds=2
  rm -f "$out"
  (cd "$scratch" && HOME="$scratch/home" mesa_glthread=true MESA_DEBUG=silent \
     FRAME_PROBE_OUT="$out" FRAME_PROBE_SKIP="$skip" FRAME_PROBE_FRAGMENTS="$fragments" \
     FRAME_PROBE_SECONDS="$run_seconds" FRAME_PROBE_T0_NS="$(date +%s%N)" \
     LD_PRELOAD="$root/build/libframe_probe.so" timeout $((seconds + 60)) "$@" >/dev/null 2>&1) || true
  if [ -s "$out" ]; then cat "$out" >> "$scratch/$name"; else echo "  $name: no measurement"; fi
}

for round in $(seq "$rounds"); do
  for size in $sizes; do
    echo "round $round of $rounds, $size"
    # The peer's settings: a window of this size, no vsync.
    printf 'fullscreen 0\nwidth %s\nheight %s\nvsync 0\n' "${size%x*}" "${size#*x}" \
      > "$scratch/home/.neverball/neverballrc"
    probe "bare_$size" 2 0 "$root/build/bare-platform" $((seconds + 5)) "$size"
    for stage in $stages; do
      probe "ours_stage${stage}_$size" -1 0 "$root/build/quindle-ride" "$stage" $((seconds + 30)) "$size" "$render_scale"
      probe "peer_play_$size" 2 0 /usr/games/neverball --level "$peer_level"
    done
    probe "bare_$size.frag" 2 1 "$root/build/bare-platform" $((seconds + 5)) "$size"
    probe "ours_stage${stages%% *}_$size.frag" -1 1 "$root/build/quindle-ride" "${stages%% *}" $((seconds + 30)) "$size" "$render_scale"
    probe "peer_play_$size.frag" 2 1 /usr/games/neverball --level "$peer_level"
  done
done

# median FILE KEY: the median of KEY=value over FILE's lines.
median() {
  [ -s "$1" ] || { echo nan; return; }
  grep -o " $2=[^ ]*" "$1" | cut -d= -f2 | sort -g |
    awk '{ v[NR] = $1 } END { if (NR == 0) print "nan"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
# sum_median FILE KEY KEY: the median over FILE's lines of the two keys' sum.
sum_median() {
  [ -s "$1" ] || { echo nan; return; }
  awk -v a="$2" -v b="$3" '{ s = 0; for (i = 1; i <= NF; ++i) { split($i, kv, "="); if (kv[1] == a || kv[1] == b) s += kv[2] } print s }' "$1" |
    sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# row LABEL OURS PEER BARE: the figures, the ratio ours / peer, and ours above the platform.
row() {
  awk -v l="$1" -v o="$2" -v p="$3" -v b="$4" \
    'BEGIN { r = (p + 0 > 0) ? sprintf("%.2f", o / p) : "-";
             printf "%-40s %10s %10s %7s %10s\n", l, o, p, r, b }'
}
per_pixel() { awk -v f="$1" -v s="$2" 'BEGIN { split(s, d, "x"); if (f == "nan") print "nan"; else printf "%.2f", f / (d[1] * d[2]) }'; }
above() { awk -v v="$1" -v b="$2" 'BEGIN { if (v == "nan" || b == "nan") print "nan"; else printf "%.1f", v - b }'; }

printf '\nmedians of %s rounds, %s s each; ours in play at render_scale %s (stages %s), Neverball on %s\n' \
  "$rounds" "$seconds" "$render_scale" "$stages" "$peer_level"
for size in $sizes; do
  peer="$scratch/peer_play_$size" bare="$scratch/bare_$size"
  printf '\n%-40s %10s %10s %7s %10s\n' "$size" ours Neverball ratio platform
  for stage in $stages; do
    ours="$scratch/ours_stage${stage}_$size"
    row "total CPU per frame, stage $stage, ms" "$(median "$ours" total_ms_per_frame)" \
      "$(median "$peer" total_ms_per_frame)" "$(median "$bare" total_ms_per_frame)"
    row "main + driver thread per frame, stage $stage, ms" \
      "$(sum_median "$ours" main_ms_per_frame driver_ms_per_frame)" \
      "$(sum_median "$peer" main_ms_per_frame driver_ms_per_frame)" \
      "$(sum_median "$bare" main_ms_per_frame driver_ms_per_frame)"
    row "frame interval p99, stage $stage, ms" "$(median "$ours" interval_ms_p99)" \
      "$(median "$peer" interval_ms_p99)" "$(median "$bare" interval_ms_p99)"
    row "frames shown a second, stage $stage" \
      "$(median "$ours" frames | awk -v s="$seconds" '{ printf "%.1f", $1 / s }')" \
      "$(median "$peer" frames | awk -v s="$seconds" '{ printf "%.1f", $1 / s }')" \
      "$(median "$bare" frames | awk -v s="$seconds" '{ printf "%.1f", $1 / s }')"
  done
  first="${stages%% *}"
  of="$(median "$scratch/ours_stage${first}_$size.frag" fragments_per_frame)"
  pf="$(median "$peer.frag" fragments_per_frame)"
  bf="$(median "$bare.frag" fragments_per_frame)"
  row "fragments per frame, stage $first" "$of" "$pf" "$bf"
  row "fragments per pixel, stage $first" "$(per_pixel "$of" "$size")" "$(per_pixel "$pf" "$size")" "$(per_pixel "$bf" "$size")"
  last="${stages##* }"
  ours="$scratch/ours_stage${last}_$size"
  row "peak RSS, stage $last, MB" "$(median "$ours" peak_rss_mb)" "$(median "$peer" peak_rss_mb)" "$(median "$bare" peak_rss_mb)"
  row "private memory, stage $last, MB" "$(median "$ours" private_mb)" "$(median "$peer" private_mb)" "$(median "$bare" private_mb)"
  row "private memory above the platform, MB" "$(above "$(median "$ours" private_mb)" "$(median "$bare" private_mb)")" \
    "$(above "$(median "$peer" private_mb)" "$(median "$bare" private_mb)")" 0
  row "threads, stage $last" "$(median "$ours" threads)" "$(median "$peer" threads)" "$(median "$bare" threads)"
done
