#!/usr/bin/env bash
# Side by side: zarn --headless --collect (1 chain, then 15) against wget -r and wget2 -r on one
# generated loopback site (bench/download_race_site.py). Checks by sha256 that zarn got exactly
# the files of its collected types at or above their minimum sizes and that wget and wget2 got
# every file of those extensions, then prints the wall times and their ratios.
#
#   bench/download_race.sh [BUILD_DIR]     (default: build-run, as scripts/run.sh builds it)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
. "$root/scripts/deps.sh"
ensure_packages "${race_packages[@]}"
build="${1:-$root/build-run}"
zarn="$build/crawler/zarn"
[ -x "$zarn" ] || { echo "zarn is not built in $build" >&2; exit 2; }

work=$(mktemp -d)
server_pid=""
cleanup() { [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT

python3 "$root/bench/download_race_site.py" manifest "$work/site" > "$work/manifest"
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
python3 "$root/bench/download_race_site.py" serve "$work/site" "$port" &
server_pid=$!
for _ in $(seq 100); do
  curl -s -o /dev/null "http://127.0.0.1:$port/index.html" && break
  sleep 0.1  # waiting for the server to listen
done
url="http://127.0.0.1:$port/index.html"
extensions="jpg,jpeg,bmp,midi,mid,mld,wmv,asf,avi,mov,mpeg,mpg,qt,ram,rm"

awk '$4 == 1 {print $1}' "$work/manifest" | sort > "$work/want_zarn"
awk '$4 != "dead" && $3 ~ /\.(jpg|mid|mpg)$/ {print $1}' "$work/manifest" | sort > "$work/want_wget"

hashes() { find "$1" -type f -print0 | xargs -0 -r sha256sum | awk '{print $1}' | sort; }
check() {  # name, folder, wanted list
  local got="$work/got_$1"
  hashes "$2" > "$got"
  local missing extra
  missing=$(comm -23 "$3" "$got" | wc -l)
  extra=$(comm -13 "$3" "$got" | wc -l)
  echo "$1: $(wc -l < "$got") files, $missing missing, $extra extra"
  [ "$missing" -eq 0 ] && [ "$extra" -eq 0 ]
}
now() { date +%s.%N; }
ok=0

run_zarn() {  # chains
  local home="$work/home_$1" down="$work/zarn_$1"
  mkdir -p "$home" "$down"
  local start end
  start=$(now)
  QTWEBENGINE_DISABLE_SANDBOX=$([ "$(id -u)" -eq 0 ] && echo 1 || echo 0) \
    "$zarn" --home "$home" --headless --collect "$url" --threads "$1" --tempo 0 \
    --down "$down" 2> "$work/zarn_$1.log" || true
  end=$(now)
  grep '^zarn:' "$work/zarn_$1.log" | tail -1 || true
  check "zarn_$1" "$down" "$work/want_zarn" || ok=1
  echo "$end - $start" | bc
}

t_zarn1=$(run_zarn 1 | tee /dev/stderr | tail -1)
t_zarn15=$(run_zarn 15 | tee /dev/stderr | tail -1)

start=$(now)
wget -q -r -l 2 -nd -A "$extensions" -P "$work/wget" "$url" || true
t_wget=$(echo "$(now) - $start" | bc)
check wget "$work/wget" "$work/want_wget" || ok=1

start=$(now)
wget2 -q -r -l 2 -nd -A "$extensions" --max-threads=15 -P "$work/wget2" "$url" || true
t_wget2=$(echo "$(now) - $start" | bc)
check wget2 "$work/wget2" "$work/want_wget" || ok=1

printf 'seconds: zarn 1 chain %.2f, zarn 15 chains %.2f, wget %.2f, wget2 %.2f\n' \
  "$t_zarn1" "$t_zarn15" "$t_wget" "$t_wget2"
printf 'ratios: zarn 1 chain / wget %.2f (target <= 2.0), zarn 15 / wget2 %.2f (target <= 1.0)\n' \
  "$(echo "$t_zarn1 / $t_wget" | bc -l)" "$(echo "$t_zarn15 / $t_wget2" | bc -l)"
exit $ok
