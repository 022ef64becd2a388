#!/usr/bin/env bash
# Two bots (build/quindle-bot) on one records folder, riding different
# stages and timed to finish together, ROUNDS times. Each round starts from
# records both bots beat; a round keeps both when the score file holds both
# new times and scores afterwards and both stages' replays reproduce.
# A round whose two saves (the replays' modification times) came more than
# 100 ms apart is ridden again and not counted; the reruns are printed.
# Usage: tools/records_race.sh [ROUNDS]   (default 200; BUILD=build, BOT=...)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
rounds="${1:-200}"
bot="${BOT:-$root/${BUILD:-build}/quindle-bot}"
[ -x "$bot" ] || { echo "records_race: no $bot (build first)" >&2; exit 2; }

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
cp -r "$root/data" "$scratch/data"
txt="$scratch/data/txt"
log="$scratch/bots.log"

start_records() {
  printf '\r\n// a\r\n9000 9000 9000 \r\n\r\n// b\r\n1 1 1 \r\n' >"$txt/score.txt"
  rm -f "$txt"/stage*.replay
}

now_ns() { date +%s%N; }
# When the stage's replay was written, in ns since the epoch.
saved_ns() { stat -c %.9Y "$txt/stage$1.replay" | tr -d .; }

# Each stage alone: its time and score, and how long the bot takes from its
# start to its save (the best of three).
declare -A time score took
for stage in 1 2 3; do
  best=""
  for _ in 1 2 3; do
    start_records
    t0=$(now_ns)
    line=$("$bot" --data "$scratch/data" "$stage" 2>>"$log")
    ms=$((($(saved_ns "$stage") - t0) / 1000000))
    if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
  done
  [[ "$line" =~ time=([0-9]+)\.([0-9]+)\ score=([0-9]+) ]] || { echo "records_race: bot said: $line" >&2; exit 1; }
  time[$stage]=$((10#${BASH_REMATCH[1]} * 100 + 10#${BASH_REMATCH[2]}))
  score[$stage]=${BASH_REMATCH[3]}
  took[$stage]=$best
  echo "stage $stage alone: time ${time[$stage]} score ${score[$stage]}, ${best} ms"
done

# The value of one stage's record in line 3 (times) or 6 (scores) of the file.
record() { sed -n "${1}p" "$txt/score.txt" | tr -d '\r' | cut -d' ' -f"$2"; }

pairs=("1 2" "2 3" "1 3")
kept=0
reruns=0
worst=0
for ((round = 0; round < rounds; ++round)); do
  if [ "$reruns" -gt $((rounds * 5)) ]; then echo "records_race: the bots never saved close enough" >&2; exit 1; fi
  read -r a b <<<"${pairs[round % 3]}"
  start_records
  # The quicker ride starts later by the difference, so both save together.
  delay_a=0 delay_b=0
  if [ "${took[$a]}" -lt "${took[$b]}" ]; then delay_a=$((took[$b] - took[$a])); else delay_b=$((took[$a] - took[$b])); fi
  ( sleep "$(printf '%d.%03d' $((delay_a / 1000)) $((delay_a % 1000)))"; exec "$bot" --data "$scratch/data" "$a" >/dev/null 2>>"$log" ) &
  ( sleep "$(printf '%d.%03d' $((delay_b / 1000)) $((delay_b % 1000)))"; exec "$bot" --data "$scratch/data" "$b" >/dev/null 2>>"$log" ) &
  wait
  gap=0
  [ -e "$txt/stage$a.replay" ] && [ -e "$txt/stage$b.replay" ] && gap=$((($(saved_ns "$a") - $(saved_ns "$b")) / 1000000))
  gap=${gap#-}
  if [ "$gap" -gt 100 ]; then
    reruns=$((reruns + 1))
    round=$((round - 1))
    continue
  fi
  [ "$gap" -gt "$worst" ] && worst=$gap
  ok=1
  for s in "$a" "$b"; do
    [ "$(record 3 "$s")" = "${time[$s]}" ] && [ "$(record 6 "$s")" = "${score[$s]}" ] || ok=0
    "$bot" --data "$scratch/data" --replay "$txt/stage$s.replay" >/dev/null 2>>"$log" || ok=0
  done
  if [ "$ok" = 1 ]; then kept=$((kept + 1)); else echo "round $round (stages $a and $b): lost a record or a replay" >&2; fi
done
echo "kept both records and both replays: $kept/$rounds rounds"
echo "the two saves of a counted round at most ${worst} ms apart; rounds ridden again for a wider gap: $reruns"
[ "$kept" = "$rounds" ]
