#!/usr/bin/env bash
# The shop held open over a level in play in a real window under Xvfb on two
# pinned cores with llvmpipe on two rasteriser threads: its preview turning,
# the level playing on behind it. Prints the machine's load and the game's
# pacing line (median and 95th percentile of the work per frame). Needs a
# Release build (scripts/build).
#   SIZE=1280x720 FRAMES=900 CORES=2,3 GAME=build/tarnwick bench/window_shop.sh
set -euo pipefail
cd "$(dirname "$0")/.."
size=${SIZE:-1280x720}
frames=${FRAMES:-900}
cores=${CORES:-2,3}
game=${GAME:-./build/tarnwick}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} LP_NUM_THREADS=${LP_NUM_THREADS:-2}
w=${size%x*}
h=${size#*x}
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores; pinned to $cores"
line=$(taskset -c "$cores" xvfb-run -a -s "-screen 0 $((w + 64))x$((h + 64))x24" "$game" --show-screen ShopGUI \
       --window "$size" --frames "$frames" --seed 3 2>&1 | grep '^frames:' || true)
echo "shop at $size: ${line:-no pacing line (did the window open?)}"
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
