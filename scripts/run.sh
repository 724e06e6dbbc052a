#!/usr/bin/env bash
# Builds and starts one of the programs: vorlane (the default) or zarn.
#   scripts/run.sh                 # vorlane
#   scripts/run.sh zarn            # zarn
#   scripts/run.sh vorlane --home /tmp/vhome
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
. "$root/scripts/deps.sh"
ensure_packages "${build_packages[@]}"

program=vorlane
if [ $# -gt 0 ] && { [ "$1" = vorlane ] || [ "$1" = zarn ]; }; then
  program=$1
  shift
fi
build="$root/build-run"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTS=OFF -DBUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" --target "$program"
case $program in
  vorlane) exe="$build/browser/vorlane" ;;
  zarn) exe="$build/crawler/zarn" ;;
esac
exec "$exe" "$@"
