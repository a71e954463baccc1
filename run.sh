#!/usr/bin/env bash
# Installs what is missing, builds the Release game in build/ and starts it.
# Arguments go to the game (see ./build/tarnwick --help). With none, it opens
# the level show-case (--demo-level 1) until whole games can be played.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps
./scripts/build release
if [ $# -eq 0 ]; then
  set -- --demo-level 1
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [[ " $* " != *" --headless "* ]] && [[ " $* " != *" --screenshot "* ]]; then
  echo "run.sh: no display found: starting the game headless for 600 frames (pass --headless yourself to choose)."
  exec ./build/tarnwick --headless --frames 600 "$@"
fi
exec ./build/tarnwick "$@"
