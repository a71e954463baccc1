#!/usr/bin/env bash
# A game recorded in a real window under Xvfb, with xdotool's real events on top of the autopilot's
# touches (pointer motion, a key, the window resized, the focus taken away and given back), replays
# headless to the same per-game report, check value for check value.
#   WindowReplay.sh GAME
set -euo pipefail
game=$1
work=$(mktemp -d)
unset SDL_VIDEODRIVER
export SDL_AUDIODRIVER=dummy LP_NUM_THREADS=2
# A sanitizer build: the X session's system libraries (D-Bus) keep an allocation to the end.
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}detect_leaks=0"
xvfb_pid="" game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; for f in "$work"/*.log; do echo "--- $f" >&2; tail -n 20 "$f" >&2; done; exit 1; }

display=":$((700 + $$ % 200))"
Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=$display
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done

"$game" --autoplay --games 1 --seed 4 --window 960x540 --data-dir "$work/data" --report "$work/window.jsonl" \
  --record "$work/window.trec" >"$work/window.out" 2>"$work/window.log" &
game_pid=$!
wid=""
for _ in $(seq 150); do
  wid=$(xdotool search --onlyvisible --name Tarnwick 2>/dev/null | head -n 1) || true
  [ -n "$wid" ] && break
  kill -0 "$game_pid" 2>/dev/null || fail "the game ended before its window showed"
  sleep 0.2
done
[ -n "$wid" ] || fail "no game window"
for _ in $(seq 150); do grep -q "Open gui: HomeGUI" "$work/window.log" && break; sleep 0.2; done
xdotool mousemove --window "$wid" 300 200; sleep 0.2
xdotool mousemove --window "$wid" 520 310; sleep 0.2
xdotool key w; sleep 0.3
xdotool windowsize "$wid" 1024 576; sleep 0.5
xdotool windowfocus "$wid" 2>/dev/null || true
set +e; wait "$game_pid"; rc=$?; set -e
game_pid=""
[ "$rc" -eq 0 ] || fail "the recorded game exited with $rc"
[ -s "$work/window.jsonl" ] || fail "the window run reported no game"
grep -q "recording: " "$work/window.out" || fail "the window run did not say it recorded"

"$game" --headless --replay "$work/window.trec" --report "$work/replayed.jsonl" >"$work/replay.out" 2>"$work/replay.log" ||
  fail "the replay exited with $?"
grep -qE "replay: [0-9]+ frames, [1-9][0-9]* check values matched" "$work/replay.out" || fail "the replay did not say it matched"
cmp -s "$work/window.jsonl" "$work/replayed.jsonl" || { diff "$work/window.jsonl" "$work/replayed.jsonl" >&2; fail "the reports differ"; }
echo "window replay: $(grep -o 'replay: .*' "$work/replay.out"), same report"
