#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the plain build, then ASan+UBSan.
# GUI tests run under Xvfb with Mesa's software renderer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/check-layers.sh
bash scripts/check-format.sh
export LIBGL_ALWAYS_SOFTWARE=1 QT_QPA_PLATFORM=xcb
run_suite() {
  local dir=$1; shift
  bash scripts/build.sh "$dir" "$@"
  (cd "$dir" && xvfb-run -a -s "-screen 0 1920x1200x24" ctest --output-on-failure -j"$(nproc)" --timeout 600)
}
# The plain tree without debug information: a third less compile time on two cores; the sanitizer tree
# below runs the same tests with line numbers.
run_suite build -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG"
# The Debian package from the plain build's tree, its validators, and an install and removal here.
bash scripts/package.sh build
bash scripts/check-package.sh build
# Mesa's driver keeps allocations for the process lifetime; leaks are checked apart.
# -O1 with line tables only: the sanitizers still name every line, and this tree compiles in about
# two thirds of the time, which keeps the whole run inside its budget on two cores.
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run_suite build-asan -DMAROVEX_SANITIZE=ON -DMAROVEX_BENCH=OFF -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG"
# Last, each file reader's fuzz target for a minute, one a core (about 4 minutes with its clang build on two
# cores); any finding fails.
bash scripts/fuzz.sh 60
