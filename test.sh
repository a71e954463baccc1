#!/usr/bin/env bash
# Installs what is missing, builds the sanitized Debug build in build-asan/ and
# runs every test through ctest. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps
./scripts/build asan
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
jobs="$(nproc 2>/dev/null || echo 2)"
ctest --test-dir build-asan --output-on-failure -j "$jobs"
