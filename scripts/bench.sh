#!/usr/bin/env bash
# Installs what is missing, builds the benchmarks in Release and runs them; arguments go to the benchmark program.
# The ratio table at the end compares each figure with its baseline from the same run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
dir=build-bench
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DMAROVEX_BENCH=ON >"$dir.configure.log" 2>&1 || { cat "$dir.configure.log"; exit 1; }
cmake --build "$dir" --target marovex_bench -j"$(nproc)"
# Mesa's software rasteriser with two threads, as the targets assume.
export LIBGL_ALWAYS_SOFTWARE=1 LP_NUM_THREADS=2
# Without arguments: ten repetitions in random order, so that a figure and its baseline see the same load.
args=("$@")
[ ${#args[@]} -eq 0 ] && args=(--benchmark_repetitions=10 --benchmark_enable_random_interleaving=true)
# The window figures need an X display: without one the run gets a virtual screen of its own.
run=("$dir/bench/marovex_bench" "${args[@]}")
[ -z "${DISPLAY:-}" ] && run=(xvfb-run -a -s "-screen 0 1600x1200x24" "${run[@]}")
QT_QPA_PLATFORM=xcb "${run[@]}" | tee "$dir/bench-results.txt"
