#!/usr/bin/env bash
# Frame pacing of the game in a real window on two cores without a GPU:
# the show-case of each level under Xvfb, pinned to CPUs 0 and 1, with
# llvmpipe on two rasteriser threads. The game prints how steady the frames
# came and how long each took to make. Needs a Release build (scripts/build).
set -euo pipefail
cd "$(dirname "$0")/.."
frames=${FRAMES:-900}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} LP_NUM_THREADS=${LP_NUM_THREADS:-2}
for args in "--demo-level 1" "--demo-level 2" "--demo-level 3" "--demo-level 3 --gles"; do
  # shellcheck disable=SC2086
  line=$(taskset -c 0,1 xvfb-run -a -s "-screen 0 1280x720x24" ./build/tarnwick $args --window 1280x720 --frames "$frames" 2>&1 | grep '^frames:' || true)
  echo "$args: ${line:-no pacing line (did the window open?)}"
done
