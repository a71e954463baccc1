#!/usr/bin/env bash
# Installs what is missing, builds the Release game in build/ and starts it.
# Arguments go to the game (see ./build/tarnwick --help). With none, it starts
# the game; the level show-case stays under --demo-level K.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps
./scripts/build release
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [[ " $* " != *" --headless "* ]] && [[ " $* " != *" --screenshot "* ]]; then
  if [[ " $* " == *" --games "* ]]; then
    echo "run.sh: no display found: playing the games headless."
    exec ./build/tarnwick --headless "$@"
  fi
  echo "run.sh: no display found: starting the game headless for 600 frames (pass --headless yourself to choose)."
  exec ./build/tarnwick --headless --frames 600 "$@"
fi
exec ./build/tarnwick "$@"
