# Shared by the race scripts in bench/: the generated loopback site and its server, the sha256
# check of what a tool got, the measured run and the table of medians. Sourced, not run.
#   RACE_PAGES, RACE_LATENCY_MS, RACE_MAX_SIZE shape the site (bench/download_race_site.py).

# BUILD_DIR (default: build-run, as scripts/run.sh builds it): installs what the races need,
# sets $zarn, makes the folder $work (removed at the end with the server), writes the site into
# $work/site, serves it on a free port and sets $site (its address without a path) and the
# wanted lists $work/want_zarn and $work/want_wget.
race_begin() {
  . "$root/scripts/deps.sh"
  ensure_packages "${race_packages[@]}"
  local build="${1:-$root/build-run}"
  zarn="$build/crawler/zarn"
  [ -x "$zarn" ] || { echo "zarn is not built in $build" >&2; exit 2; }
  work=$(mktemp -d)
  server_pid=""
  trap 'race_end' EXIT
  race_start_site
}

race_end() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null
  rm -rf "$work"
}

race_start_site() {
  python3 "$root/bench/download_race_site.py" manifest "$work/site" > "$work/manifest"
  local port
  port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
  RACE_LOG="$work/server.log" python3 "$root/bench/download_race_site.py" serve "$work/site" "$port" &
  server_pid=$!
  for _ in $(seq 100); do
    curl -s -o /dev/null "http://127.0.0.1:$port/index.html" && break
    sleep 0.1  # waiting for the server to listen
  done
  site="http://127.0.0.1:$port"
  awk '$4 == 1 {print $1}' "$work/manifest" | sort > "$work/want_zarn"
  awk '$4 != "dead" && $3 ~ /\.(jpg|mid|mpg)$/ {print $1}' "$work/manifest" | sort > "$work/want_wget"
}

race_extensions="jpg,jpeg,bmp,midi,mid,mld,wmv,asf,avi,mov,mpeg,mpg,qt,ram,rm"
race_ok=0

# name, folder, wanted list: says what is missing or extra, and remembers the failure.
race_check() {
  local got="$work/got_$1"
  find "$2" -type f -print0 | xargs -0 -r sha256sum | awk '{print $1}' | sort > "$got"
  local missing extra
  missing=$(comm -23 "$3" "$got" | wc -l)
  extra=$(comm -13 "$3" "$got" | wc -l)
  if [ "$missing" -ne 0 ] || [ "$extra" -ne 0 ]; then
    echo "$1: $(wc -l < "$got") files, $missing missing, $extra extra" >&2
    race_ok=1
  fi
}

# tool name, command...: appends "wall user sys own_kib children_kib" to $work/times_NAME and
# "requests connections" (what the site's server saw during the run) to $work/counts_NAME.
race_measure() {
  local name="$1" before
  shift
  before=$(wc -l < "$work/server.log")
  python3 "$root/bench/peak_rss.py" "$work/times_$name" "$@" || true
  tail -n +"$((before + 1))" "$work/server.log" |
    awk '$2 == "connect" {c++; next} {r++} END {print r + 0, c + 0}' >> "$work/counts_$name"
}

# runs, then pairs "tool_a/tool_b:label" whose median ratios are printed.
race_report() {
  python3 - "$work" "$@" <<'PY'
import statistics, sys
work, runs, pairs = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
tools = []
for pair in pairs:
    for tool in pair.split(":")[0].split("/"):
        if tool not in tools:
            tools.append(tool)
rows = {}
for tool in tools:
    with open("%s/times_%s" % (work, tool)) as f:
        rows[tool] = [list(map(float, line.split())) for line in f if line.strip()]
wall = {t: statistics.median(r[0] for r in rows[t]) for t in tools}
system = {t: statistics.median(r[2] for r in rows[t]) for t in tools}
own = {t: max(r[3] for r in rows[t]) / 1024 for t in tools}
counts = {}
for tool in tools:
    with open("%s/counts_%s" % (work, tool)) as f:
        counts[tool] = [list(map(int, line.split())) for line in f if line.strip()]
print("%-8s %8s %13s %7s %7s %12s %13s %9s %11s" % (
    "tool", "wall_s", "min..max", "user_s", "sys_s", "own_rss_MiB", "children_MiB", "requests",
    "connections"))
for t in tools:
    walls = [r[0] for r in rows[t]]
    print("%-8s %8.2f %6.2f..%-6.2f %7.2f %7.2f %12.1f %13.1f %9d %11d" % (
        t, wall[t], min(walls), max(walls), statistics.median(r[1] for r in rows[t]), system[t],
        own[t], max(r[4] for r in rows[t]) / 1024,
        statistics.median(c[0] for c in counts[t]), statistics.median(c[1] for c in counts[t])))
print("medians of %d alternating runs; peak RSS the largest seen" % runs)
for pair in pairs:
    names, label = pair.split(":", 1)
    a, b = names.split("/")
    print("%s: wall %.2f, system CPU %.2f, own peak RSS %.2f" % (
        label, wall[a] / wall[b], system[a] / max(system[b], 0.001), own[a] / own[b]))
PY
}
