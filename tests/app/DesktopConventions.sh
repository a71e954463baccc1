#!/usr/bin/env bash
# Drives a real game window under Xvfb from outside with xdotool, as a desktop
# player would: Escape in play opens the pause screen and Escape again
# resumes; the music switch changed on the pause screen survives a restart;
# Escape on the home screen quits with exit code 0.
#   DesktopConventions.sh GAME
set -euo pipefail
game=$1
work=$(mktemp -d)
W=1280 H=720
# A real window: the test runner's off-screen video driver is not for this script.
unset SDL_VIDEODRIVER
# A sanitizer build: the X session's system libraries (D-Bus) keep an allocation to the end.
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}detect_leaks=0"
xvfb_pid="" game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; for f in "$work"/run*.log; do echo "--- $f" >&2; tail -n 30 "$f" >&2; done; exit 1; }

display=":$((200 + $$ % 500))"
Xvfb "$display" -screen 0 ${W}x${H}x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=$display
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done

# Where a screen's buttons are, from its own layout file at this window size.
layout() {
  "$game" --show-screen "$1" --frames 60 --screenshot "$work/$1.png" --window ${W}x${H} --data-dir "$work/shots" >/dev/null 2>&1 ||
    fail "no layout of $1"
}
centre() {  # screen button -> "x y" in X's coordinates (origin top left)
  python3 - "$work/$1.png.layout.json" "$2" "$H" <<'PY'
import json, sys
doc = json.load(open(sys.argv[1]))
items = doc if isinstance(doc, list) else next(v for v in doc.values() if isinstance(v, list))
for w in items:
    if w.get("path", "").split("/")[-1] == sys.argv[2]:
        r = w["rect"]
        x, y, wd, ht = (r["x"], r["y"], r["width"], r["height"]) if isinstance(r, dict) else r
        print(int(x + wd / 2), int(float(sys.argv[3]) - (y + ht / 2)))
        sys.exit(0)
sys.exit(1)
PY
}
layout HomeGUI
layout SelectTeamGUI
layout SettingGUI
play=$(centre HomeGUI PlayButton) || fail "no play button"
role=$(centre SelectTeamGUI RandomRoleButton) || fail "no random role button"
music=$(centre SettingGUI MusicButton) || fail "no music switch"
home=$(centre SettingGUI RateButton) || fail "no rate button"  # the pause role's home button sits there

start() {  # run number
  # No ads: the run's first app-open splash would hold the first clicks (the ads have tests of their own).
  "$game" --window ${W}x${H} --data-dir "$work/data" --seed 1 --ads none >"$work/run$1.out" 2>"$work/run$1.log" &
  game_pid=$!
  wid=""
  for _ in $(seq 150); do
    wid=$(xdotool search --onlyvisible --name Tarnwick 2>/dev/null | head -n 1) || true
    [ -n "$wid" ] && break
    kill -0 "$game_pid" 2>/dev/null || fail "run $1: the game ended before its window showed"
    sleep 0.2
  done
  [ -n "$wid" ] || fail "run $1: no game window"
  xdotool windowfocus "$wid" 2>/dev/null || true
  for _ in $(seq 150); do grep -q "Open gui: HomeGUI" "$work/run$1.log" && return 0; sleep 0.2; done
  fail "run $1: the home screen never opened"
}
count() { grep -c "$2" "$work/run$1.log" || true; }
wait_count() {  # run text n: waits up to 5 s for n lines
  for _ in $(seq 25); do [ "$(count "$1" "$2")" -ge "$3" ] && return 0; sleep 0.2; done
  return 1
}
key() { xdotool windowfocus "$wid" 2>/dev/null || true; xdotool key "$1"; sleep 0.4; }  # XTEST: real key events
click() { xdotool mousemove --window "$wid" $1; sleep 0.1; xdotool click 1; sleep 0.5; }
expect_exit0() {
  for _ in $(seq 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$game_pid" 2>/dev/null && fail "Escape on the home screen did not quit"
  set +e; wait "$game_pid"; rc=$?; set -e
  game_pid=""
  [ "$rc" -eq 0 ] || fail "the game quit with exit code $rc"
}
music_stored() { sqlite3 "$work/data/prefs.db" "select value from prefs where key='IS_MUSIC_ON_KEY'"; }

start 1
sleep 1.5  # the home screen slides in
xdotool windowfocus "$wid" 2>/dev/null || true
for _ in $(seq 5); do
  click "$play"
  sleep 1.5
  grep -qE "Instantiate GUI: (SelectTeamGUI|ShowRoleGUI)" "$work/run1.log" && break
done
# A tutorial level starts at once on its own side; a normal one asks for a side first.
if grep -q "Instantiate GUI: SelectTeamGUI" "$work/run1.log"; then
  sleep 1  # the choices grow in
  click "$role"
fi
# The pause button waits for the start count-down: Escape until the pause opens.
for _ in $(seq 25); do
  key Escape
  [ "$(count 1 'the game is paused')" -ge 1 ] && break
  sleep 0.6
done
[ "$(count 1 'the game is paused')" -eq 1 ] || fail "Escape in play did not open the pause screen"
sleep 1  # the pause screen slides in; a press meanwhile is not taken
key Escape
wait_count 1 'the game goes on' 1 || fail "Escape on the pause screen did not resume"
sleep 1
key Escape
wait_count 1 'the game is paused' 2 || fail "Escape did not pause a second time"
sleep 1
click "$music"
click "$home"
for _ in $(seq 50); do [ "$(count 1 'Open gui: HomeGUI')" -ge 2 ] && break; sleep 0.2; done
[ "$(count 1 'Open gui: HomeGUI')" -ge 2 ] || fail "the pause screen's home button did not lead home"
key Escape
expect_exit0
[ "$(music_stored)" = "0" ] || fail "the music switch was not stored off (got '$(music_stored)')"

start 2
sleep 1.5
key Escape
expect_exit0
[ "$(music_stored)" = "0" ] || fail "the music switch did not survive a restart"
echo "desktop conventions: pause, resume, switch kept over a restart, quit with 0"
