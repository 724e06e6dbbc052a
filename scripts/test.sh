#!/usr/bin/env bash
# Builds everything and runs the whole test suite (unit, loopback integration and offscreen UI
# tests). Set WERROR=1 to treat compiler warnings as errors, as CI does, and JOBS=N to limit the
# parallel build and test jobs (default: one per core).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
. "$root/scripts/deps.sh"
ensure_packages "${build_packages[@]}" "${test_packages[@]}"

build="${BUILD_DIR:-$root/build-test}"
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DWARNINGS_AS_ERRORS="${WERROR:-OFF}" "$@"
cmake --build "$build" -j "$jobs"
# Qt tests run offscreen, so no display is needed.
export QT_QPA_PLATFORM=offscreen
# The web-engine tests (label webengine) drive a real renderer, which can drop synthetic input
# on a heavily loaded machine: those that fail are run again, up to three times in all, each
# retry announced. Every other test runs once.
run_tests() { ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 300 "$@"; }
web_ok=1
if ! run_tests -L webengine; then
  web_ok=0
  for attempt in 2 3; do
    echo "test.sh: web-engine tests failed; attempt $attempt of 3 for the failed ones:" >&2
    if run_tests --rerun-failed; then
      web_ok=1
      break
    fi
  done
fi
rest_ok=1
run_tests -LE webengine || rest_ok=0
[[ $web_ok == 1 && $rest_ok == 1 ]]
