#!/usr/bin/env bash
# Installs what is missing, builds the Release game in build/ and starts it.
# Arguments are passed to the game (see ./build/tarnwick --help).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps
./scripts/build release
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [[ " $* " != *" --headless "* ]]; then
  echo "run.sh: no display found: starting the game headless for 600 frames (pass --headless yourself to choose)."
  exec ./build/tarnwick --headless --frames 600 "$@"
fi
exec ./build/tarnwick "$@"
