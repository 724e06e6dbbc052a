#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang (in build-fuzz/) and runs each for SECONDS
# seconds (default 5) on its seed corpus in fuzz/corpus/<target>/. Inputs the fuzzer finds
# are kept in build-fuzz/corpus/<target>/, so a later run goes on from them; an input that
# breaks a target is written to build-fuzz/artifacts/ and the script fails.
#   scripts/fuzz.sh 600             every target for ten minutes
#   scripts/fuzz.sh 3600 xml_fuzz   one target for an hour
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
. "$root/scripts/deps.sh"
ensure_packages "${build_packages[@]}" "${fuzz_packages[@]}"

seconds="${1:-5}"
shift || true
build="${FUZZ_BUILD_DIR:-$root/build-fuzz}"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DWITH_GUI=OFF -DWITH_FUZZ=ON -DBUILD_TESTS=OFF -DBUILD_BENCHMARKS=OFF \
  -DWARNINGS_AS_ERRORS="${WERROR:-OFF}"
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" -t fuzz_targets

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for dir in "$root"/fuzz/corpus/*/; do targets+=("$(basename "$dir")"); done
fi
mkdir -p "$build/artifacts"
for target in "${targets[@]}"; do
  echo "== $target: $seconds s"
  mkdir -p "$build/corpus/$target"
  # The first folder receives new inputs; the seed corpus in the tree stays as it is.
  "$build/fuzz/$target" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$build/artifacts/$target-" "$build/corpus/$target" \
    "$root/fuzz/corpus/$target"
done
