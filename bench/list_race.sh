#!/usr/bin/env bash
# At scale: a handed list of 6,000 pages (5 ms per request) collected by zarn --headless --list
# with 15 chains against wget2 -i -r -l 1 with 15 threads, on a generated loopback site. The
# two take turns over RACE_RUNS rounds (default 3). Each run is checked by sha256 (zarn: the
# files of its collected types at or above their minimum sizes; wget2: every file of those
# extensions). Prints the median wall, user and system CPU seconds, the peak RSS, the requests
# and connections the server saw, and zarn's ratios to wget2 (targets: wall <= 0.8, system CPU
# and memory no more than wget2's).
#
#   bench/list_race.sh [BUILD_DIR]     (default: build-run, as scripts/run.sh builds it)
#   RACE_PAGES (6000), RACE_LATENCY_MS (5) and RACE_MAX_SIZE (40000 bytes, to keep the disk
#   use of one run near 300 MB) shape the site.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
. "$root/bench/race_common.sh"
runs="${RACE_RUNS:-3}"
export RACE_PAGES="${RACE_PAGES:-6000}" RACE_LATENCY_MS="${RACE_LATENCY_MS:-5}"
export RACE_MAX_SIZE="${RACE_MAX_SIZE:-40000}"
race_begin "${1:-}"
(cd "$work/site" && ls page*.html) | sort | sed "s|^|$site/|" > "$work/list"
echo "$(wc -l < "$work/list") pages, $(wc -l < "$work/want_zarn") files wanted by zarn" >&2

run_zarn() {
  local home="$work/home" down="$work/down"
  rm -rf "$home" "$down"
  mkdir -p "$home" "$down"
  race_measure zarn "$zarn" --home "$home" --headless --list "$work/list" --threads 15 \
    --tempo 0 --down "$down" --quiet 2> "$work/zarn.log"
  race_check zarn "$down" "$work/want_zarn"
}
run_wget2() {
  rm -rf "$work/wget2"
  race_measure wget2 wget2 -q -i "$work/list" -r -l 1 -nd -A "$race_extensions" \
    --max-threads=15 -P "$work/wget2"
  race_check wget2 "$work/wget2" "$work/want_wget"
}

for round in $(seq "$runs"); do
  if [ $((round % 2)) -eq 1 ]; then
    run_zarn; run_wget2
  else
    run_wget2; run_zarn
  fi
  echo "round $round of $runs done" >&2
done
grep '^zarn:' "$work/zarn.log" | tail -1 || true

race_report "$runs" "zarn/wget2:zarn 15 chains / wget2 15 threads (targets: wall <= 0.8, the others <= 1)"
[ "$race_ok" -eq 0 ] || echo "some runs did not get exactly the wanted files (above)" >&2
exit $race_ok
