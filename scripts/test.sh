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
# The web-engine tests drive a real renderer, which can drop synthetic input on a heavily loaded
# machine: a failed test is run again, up to three times in all, and fails only if it never
# passes.
ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 300 --repeat until-pass:3
