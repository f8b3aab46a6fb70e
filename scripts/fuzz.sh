#!/usr/bin/env bash
# Builds the reader fuzz targets (clang, libFuzzer, ASan, UBSan) and runs each for a fixed time.
# Any crash, sanitizer report, leak, slow input or oversized allocation fails the script.
#   fuzz.sh [SECONDS]   seconds per target, default 60 (or FUZZ_SECONDS)
# Findings land in build-fuzz/findings/; copy each into tests/data/regress/ once it is fixed.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-${FUZZ_SECONDS:-60}}
dir=build-fuzz

cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DMAROVEX_FUZZ=ON -DMAROVEX_SANITIZE=ON -DMAROVEX_TESTS=OFF -DMAROVEX_BENCH=OFF \
  >"$dir.configure.log" 2>&1 || { cat "$dir.configure.log"; exit 1; }
targets=(fuzz_md2_mesh:md2 fuzz_pcx_image:pcx fuzz_bones_file:bones fuzz_scene_file:scene fuzz_import_reply:reply)
cmake --build "$dir" -j"$(nproc)" --target "${targets[@]%%:*}"

# Inputs stay below 4 KiB, and no reader needs more than a few hundred times its input:
# an allocation beyond 64 MiB or an input taking 10 s is a finding, not a slow run.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
mkdir -p "$dir/findings"
# One target a core: each still gets its whole minute of one core, and the run takes a fraction of the
# time on a machine with several.
fuzz_one() {
  local entry=$1 target=${1%%:*} seeds=tests/data/fuzz/${1##*:}
  local corpus=$dir/corpus/$target # grows from run to run; the seeds stay untouched
  local log=$dir/findings/$target.log status=0 runs
  mkdir -p "$corpus"
  "$dir/fuzz/$target" -max_total_time="$seconds" -timeout=10 -malloc_limit_mb=64 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$dir/findings/$target-" "$corpus" "$seeds" >"$log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  if [ "$status" -ne 0 ]; then
    echo "$target: FINDING after ${runs:-?} executions (exit $status); see $log"
    grep -E "^(==[0-9]+==ERROR|SUMMARY|.*runtime error)" "$log" | head -5 || true
    return 1
  fi
  echo "$target: ${runs:-?} executions in ${seconds} s, no finding"
}
export -f fuzz_one
export dir seconds
printf '%s\n' "${targets[@]}" | xargs -P "$(nproc)" -I{} bash -c 'fuzz_one "$1"' _ {}
