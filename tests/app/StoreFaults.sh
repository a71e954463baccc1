#!/bin/sh
# The game against faults around its store, as a player meets them.
#   StoreFaults.sh MODE GAME WORKDIR
# second_copy: a second game on the same data folder exits 1 saying another copy runs, and leaves the
#              store alone; once the first is killed (a crash), the next start runs.
# full_disk:   a file-size limit the store cannot grow under: the game plays on, says once why progress
#              is not being saved, and the store file stays as it was.
# read_only:   a read-only data folder (a read-only bind mount in a mount namespace of its own, else the
#              immutable flag): the same. Exits 77 (skipped) when neither can be made here.
set -u
mode=$1
game=$2
work=$3
data=$work/data
rm -rf "$work"
mkdir -p "$work"

fail() {
    echo "FAIL: $*"
    [ -f "$work/err" ] && { echo "--- stderr:"; cat "$work/err"; }
    exit 1
}

# A first run makes the store with the new player's values in it.
"$game" --headless --frames 5 --seed 1 --data-dir "$data" >"$work/out" 2>"$work/err" || fail "first run failed"
[ -s "$data/prefs.db" ] || fail "no store after the first run"
sum_before=$(cksum <"$data/prefs.db")

expect_plays_on_once() {  # $1: the reason expected in the one line
    code=$1
    [ "$code" -eq 0 ] || fail "exit code $code, expected 0"
    grep -q "frames run: 30" "$work/out" || fail "the game did not play on"
    n=$(grep -c "progress is not being saved" "$work/err")
    [ "$n" -eq 1 ] || fail "said $n times why progress is not being saved, expected once"
    grep -q "progress is not being saved: $2" "$work/err" || fail "the reason is not \"$2\""
    [ "$(cksum <"$data/prefs.db")" = "$sum_before" ] || fail "the store file changed"
    ls "$data" | grep -q corrupt && fail "a store file was set aside"
    exit 0
}

case $mode in
second_copy)
    "$game" --headless --seed 2 --data-dir "$data" >"$work/first.out" 2>"$work/first.err" &
    first=$!
    # Wait for the first copy's start line, which it prints once it holds the data folder: however
    # long a loaded machine takes (the test's own time limit bounds it), unless it stopped instead.
    until grep -q "^seed: 2" "$work/first.out" 2>/dev/null; do
        kill -0 $first 2>/dev/null || fail "the first copy stopped before it started: $(cat "$work/first.err")"
        sleep 0.05
    done
    flock -n "$data/prefs.db.lock" true 2>/dev/null && { kill -9 $first; fail "the first copy started without the lock"; }
    "$game" --headless --frames 3 --seed 3 --data-dir "$data" >"$work/out" 2>"$work/err"
    code=$?
    kill -9 $first
    wait $first 2>/dev/null
    [ "$code" -eq 1 ] || fail "second copy: exit code $code, expected 1"
    grep -q "another copy of Tarnwick is running on the data folder $data" "$work/err" ||
        fail "second copy: no word of the other copy"
    ls "$data" | grep -q corrupt && fail "a store file was set aside"
    # The killed copy left its lock behind in the file system only: the next start runs.
    "$game" --headless --frames 3 --seed 4 --data-dir "$data" >"$work/out" 2>"$work/err" ||
        fail "a start after the killed copy failed"
    grep -q "frames run: 3" "$work/out" || fail "a start after the killed copy did not run"
    exit 0
    ;;
full_disk)
    # Ignored, SIGXFSZ becomes EFBIG; the ignoring survives exec.
    prlimit --fsize=4096 -- sh -c 'trap "" XFSZ; exec "$@"' sh \
        "$game" --headless --frames 30 --seed 5 --data-dir "$data" >"$work/out" 2>"$work/err"
    expect_plays_on_once $? "the disk is full"
    ;;
read_only)
    if unshare -m sh -c "mount --make-rprivate / && mount --bind '$data' '$data' &&
                         mount -o remount,bind,ro '$data'" 2>"$work/why"; then
        unshare -m sh -c "mount --make-rprivate / && mount --bind '$data' '$data' &&
                          mount -o remount,bind,ro '$data' && exec \"\$@\"" sh \
            "$game" --headless --frames 30 --seed 6 --data-dir "$data" >"$work/out" 2>"$work/err"
        code=$?
    elif chattr +i "$data"/* "$data" 2>>"$work/why"; then
        "$game" --headless --frames 30 --seed 6 --data-dir "$data" >"$work/out" 2>"$work/err"
        code=$?
        chattr -i "$data" "$data"/*
    else
        chattr -i "$data" "$data"/* 2>/dev/null
        echo "skipped: no read-only folder can be made here: $(cat "$work/why")"
        exit 77
    fi
    expect_plays_on_once $code "the data folder or the store file cannot be written"
    ;;
*)
    fail "unknown mode $mode"
    ;;
esac
