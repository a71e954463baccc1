#!/bin/sh
# An autoplay run killed outright (SIGKILL) at seeded random moments, restarted on the same data folder
# each time. After every kill the store must open, pass its integrity check, and hold the progress of the
# last commit the run announced ("committed: ..." lines come just before their commit, so the store holds
# the last line's values, or the line before when the kill fell between a line and its commit): no coins
# paid twice or lost. The next start must take the store as it is (nothing set aside).
#   CrashSafety.sh GAME WORKDIR SEED KILLS
set -u
game=$1
work=$2
seed=$3
kills=$4
data=$work/data
rm -rf "$work"
mkdir -p "$work"

fail() {
    echo "FAIL (run $i): $*"
    [ -f "$work/run$i.out" ] && { echo "--- last stdout lines:"; tail -5 "$work/run$i.out"; }
    [ -f "$work/run$i.err" ] && { echo "--- last stderr lines:"; tail -5 "$work/run$i.err"; }
    exit 1
}

# The stored values in the order of the commit line: coins, keys, move speed, attack speed, level. A value
# never stored is still at its default: the one the first run's first commit line showed.
stored() {
    n=0
    for key in Coin Key MoveSpeedLevel AttackSpeedLevel CURRENT_LEVEL; do
        n=$((n + 1))
        v=$(sqlite3 "$data/prefs.db" "SELECT value FROM prefs WHERE key = '$key'") || return 1
        [ -z "$v" ] && v=$(echo "$defaults" | cut -d' ' -f$n)
        printf '%s ' "$v"
    done
}
# A commit line's values in the same order.
values() {
    sed -E 's/.*coins (-?[0-9]+) keys (-?[0-9]+) move speed level (-?[0-9]+) attack speed level (-?[0-9]+) level (-?[0-9]+).*/\1 \2 \3 \4 \5 /'
}

# Seconds of each run before its kill: the first a little longer (the level loads, play begins).
moments=$(awk -v s="$seed" -v n="$kills" 'BEGIN { srand(s); for (k = 0; k < n; k++) printf "%.2f ", 0.4 + rand() * 2.6 }')
previous=""  # the values the store held after the previous kill
defaults=""  # the fresh progress
changes=0
i=0
for moment in $moments; do
    i=$((i + 1))
    "$game" --headless --autoplay --seed $((seed + i)) --data-dir "$data" >"$work/run$i.out" 2>"$work/run$i.err" &
    pid=$!
    sleep "$moment"
    kill -9 "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    grep -q "moved it to" "$work/run$i.err" && fail "the store left by the previous kill was set aside"
    [ -z "$defaults" ] && defaults=$(grep -m 1 "^committed: " "$work/run$i.out" | values)
    [ -z "$defaults" ] && continue  # killed before its first commit: nothing to compare yet
    grep -q "ERROR: AddressSanitizer\|runtime error:" "$work/run$i.err" && fail "a sanitizer stopped the run"
    [ -s "$data/prefs.db" ] || { [ -z "$previous" ] && continue; fail "no store file after the kill"; }
    check=$(sqlite3 "$data/prefs.db" "PRAGMA integrity_check" 2>&1) || fail "the store does not open: $check"
    [ "$check" = "ok" ] || fail "the store failed its integrity check: $check"
    now=$(stored) || fail "the store's values cannot be read"
    grep "^committed: " "$work/run$i.out" | values >"$work/run$i.commits"
    last=$(tail -n 1 "$work/run$i.commits")
    before=$(tail -n 2 "$work/run$i.commits" | head -n 1)
    [ "$(wc -l <"$work/run$i.commits")" -lt 2 ] && before=$previous
    [ -z "$last" ] && last=$previous
    if [ "$now" != "$last" ] && [ "$now" != "$before" ]; then
        fail "after ${moment} s the store holds \"$now\"; the last commits announced \"$before\" and \"$last\""
    fi
    [ -n "$previous" ] && [ "$now" != "$previous" ] && changes=$((changes + 1))
    echo "run $i: killed after ${moment} s; store: $now($(wc -l <"$work/run$i.commits") commit lines)"
    previous=$now
done
echo "progress changed across $changes of the kills"
exit 0
