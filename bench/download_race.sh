#!/usr/bin/env bash
# Side by side: zarn --headless --collect (1 chain, and 15) against wget -r and wget2 -r (15
# threads) on one generated loopback site (bench/download_race_site.py). The tools take turns
# over RACE_RUNS rounds (at least 5; each round the order turns round), so a busy moment of the
# machine falls on all of them. Each run is checked by sha256: zarn must get exactly the files
# of its collected types at or above their minimum sizes, wget and wget2 every file of those
# extensions. Prints each tool's median wall and system CPU seconds, its largest own peak RSS
# and that of its child processes, the median count of requests and of connections the site's
# server saw, and the ratios of the medians.
#
#   bench/download_race.sh [BUILD_DIR]     (default: build-run, as scripts/run.sh builds it)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
. "$root/bench/race_common.sh"
runs="${RACE_RUNS:-5}"
[ "$runs" -ge 5 ] || runs=5
race_begin "${1:-}"
url="$site/index.html"

run_zarn() {  # chains
  local name="zarn_$1" home="$work/home" down="$work/down"
  rm -rf "$home" "$down"
  mkdir -p "$home" "$down"
  race_measure "$name" "$zarn" --home "$home" --headless --collect "$url" --threads "$1" --tempo 0 \
    --down "$down" --quiet 2> "$work/$name.log"
  race_check "$name" "$down" "$work/want_zarn"
}
run_wget() {
  rm -rf "$work/wget"
  race_measure wget wget -q -r -l 2 -nd -A "$race_extensions" -P "$work/wget" "$url"
  race_check wget "$work/wget" "$work/want_wget"
}
run_wget2() {
  rm -rf "$work/wget2"
  race_measure wget2 wget2 -q -r -l 2 -nd -A "$race_extensions" --max-threads=15 -P "$work/wget2" "$url"
  race_check wget2 "$work/wget2" "$work/want_wget"
}

for round in $(seq "$runs"); do
  if [ $((round % 2)) -eq 1 ]; then
    run_zarn 1; run_wget; run_zarn 15; run_wget2
  else
    run_wget2; run_zarn 15; run_wget; run_zarn 1
  fi
  echo "round $round of $runs done" >&2
done
grep '^zarn:' "$work/zarn_15.log" | tail -1 || true

race_report "$runs" "zarn_1/wget:zarn 1 chain / wget (target <= 1.2)" \
  "zarn_15/wget2:zarn 15 chains / wget2 15 threads (target <= 0.8)"
[ "$race_ok" -eq 0 ] || echo "some runs did not get exactly the wanted files (above)" >&2
exit $race_ok
