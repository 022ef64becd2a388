#!/usr/bin/env bash
# Builds everything with clang under AddressSanitizer and UndefinedBehaviorSanitizer
# into build-asan/, runs the whole test suite there, then runs each libFuzzer
# harness for a short fixed time on a corpus seeded from data/ and the hostile
# fixtures. FUZZ_SECONDS sets the time per harness (default 20); JOBS the
# parallelism (default: the processor count).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-asan"
seconds="${FUZZ_SECONDS:-20}"
jobs="${JOBS:-$(nproc)}"
bash "$root/tools/setup.sh" --tests

flags="-fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUINDLE_FUZZ=ON -DQUINDLE_TESTS=ON -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build "$build" -j "$jobs"

export ALSOFT_DRIVERS=null
export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/tools/lsan.supp:print_suppressions=0"

echo "== sanitized test suite"
# The data check is left to the plain run: the generators' last digits
# depend on the compiler. The drawing tests run without the leak check: the
# GL driver is unloaded before it runs, so its own allocations cannot be
# told from ours by any suppression.
(cd "$build" && xvfb-run -a -s "-screen 0 1024x768x24" \
  ctest --output-on-failure -j "$jobs" -LE gl -E data_matches_generators)
(cd "$build" && ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0" xvfb-run -a -s "-screen 0 1024x768x24" \
  ctest --output-on-failure -j "$jobs" -L gl)

echo "== fuzzing, ${seconds} s per harness"
seeds="$build/fuzz-seeds"
rm -rf "$seeds"
mkdir -p "$seeds"/{score_file,item_file,audience_file,image,mesh_import,wave_file,mesh_convert,replay_file,replay_sim,segment_file}
cp "$root"/data/txt/score.txt "$seeds/score_file/"
cp "$root"/data/txt/stage*_item.txt "$seeds/item_file/"
cp "$root"/data/txt/stage*_human.txt "$seeds/audience_file/"
cp "$root"/data/img/* "$root"/tests/fixtures/hostile/*.png "$root"/tests/fixtures/hostile/*.bmp "$seeds/image/"
cp "$root"/data/x_file/*.x "$root"/tests/fixtures/hostile/*.x "$seeds/mesh_import/"
cp "$root"/data/sound/* "$seeds/wave_file/"
cp "$root"/tests/fixtures/replays/*.replay "$seeds/replay_file/"
cp "$root"/tests/fixtures/replays/*.replay "$seeds/replay_sim/"
printf '# best segments\nstage1 4 246 429 445 376\nstage3 5 1 2 3 4 5\r\n' >"$seeds/segment_file/two_stages.txt"

run_harness() {
  local name="$1" maxLen="$2"
  local corpus="$build/fuzz-corpus/$name"
  mkdir -p "$corpus"
  if ! "$build/fuzz/${name}_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -max_len="$maxLen" -artifact_prefix="$build/fuzz-crash-$name-" -print_final_stats=1 \
      "$corpus" "$seeds/$name" >"$build/fuzz-$name.log" 2>&1; then
    tail -n 60 "$build/fuzz-$name.log"
    echo "fuzz: $name found a fault (see $build/fuzz-crash-$name-*)" >&2
    return 1
  fi
  grep -E "stat::number_of_executed_units" "$build/fuzz-$name.log" | sed "s/^/$name: /"
}

harnesses=("score_file 4096" "item_file 16384" "audience_file 16384" "wave_file 8192"
           "image 65536" "mesh_convert 4096" "mesh_import 16384" "replay_file 8192"
           "replay_sim 8192" "segment_file 4096")
failed=0
pids=()
for entry in "${harnesses[@]}"; do
  run_harness $entry & pids+=($!)
  if [ "${#pids[@]}" -ge "$jobs" ]; then
    wait "${pids[0]}" || failed=1
    pids=("${pids[@]:1}")
  fi
done
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
exit "$failed"
