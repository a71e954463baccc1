#!/usr/bin/env bash
# Autoplay in a real window under Xvfb on two pinned cores with llvmpipe on
# two rasteriser threads, on the largest level (a fresh data folder set to its
# last entry, with coins so the autopilot also visits the shop and the spin),
# beside the reference layer of bench_reference_layer at the same size and
# on the same cores, run just before. Prints the machine's load, the game's
# pacing line and the game's median and 95th-percentile work per frame as
# multiples of the reference frame. Needs a Release build with benchmarks
# (scripts/build release-all) and sqlite3.
#   SIZE=1280x720 SECONDS=180 CORES=0,1 GAME=build/tarnwick bench/window_play.sh
set -euo pipefail
cd "$(dirname "$0")/.."
size=${SIZE:-1280x720}
seconds=${SECONDS_OF_PLAY:-180}
cores=${CORES:-0,1}
game=${GAME:-./build/tarnwick}
reference=${REFERENCE:-./build/bench/bench_reference_layer}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} LP_NUM_THREADS=${LP_NUM_THREADS:-2}
w=${size%x*}
h=${size#*x}
screen="-screen 0 $((w + 64))x$((h + 64))x24"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
# The largest level is the last entry of the level table.
last=$(python3 -c 'import json,sys; print(len(json.load(open(sys.argv[1]))["Datas"]) - 1)' content/Data/Levels.json)
"$game" --headless --frames 2 --seed 3 --data-dir "$data" >/dev/null 2>&1
sqlite3 "$data/prefs.db" "insert or replace into prefs values('CURRENT_LEVEL',0,$last); insert or replace into prefs values('Coin',0,3000);"
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores; pinned to $cores"
ref=$(taskset -c "$cores" xvfb-run -a -s "$screen" "$reference" --benchmark_filter="w:$w/h:$h/" 2>&1 |
      awk '/real_time_median/ {print $2}')
echo "reference layer at $size: median ${ref:-?} ms"
line=$(taskset -c "$cores" xvfb-run -a -s "$screen" "$game" --autoplay --seed 3 --data-dir "$data" --window "$size" \
       --frames $((seconds * 60)) 2>&1 | grep '^frames:' || true)
echo "game at $size: ${line:-no pacing line (did the window open?)}"
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
if [[ -n "$ref" && -n "$line" ]]; then
  python3 - "$ref" "$line" <<'PY'
import re, sys
ref = float(sys.argv[1]); line = sys.argv[2]
m = re.search(r"work per frame: median ([\d.]+) ms, 95th percentile ([\d.]+) ms", line)
print("work per frame as reference layers: median %.2f, 95th percentile %.2f" % (float(m.group(1)) / ref, float(m.group(2)) / ref))
PY
fi
