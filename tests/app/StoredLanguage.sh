#!/usr/bin/env bash
# The language the settings stored is the one a start shows; --lang overrides it for that run only.
#   StoredLanguage.sh GAME
set -euo pipefail
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "stored language: $*" >&2; exit 1; }
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}"

"$game" --headless --frames 5 --seed 3 --data-dir "$work/data" >/dev/null 2>&1
# What the settings' language switch stores: the string "en" (value type 2) under LanguageKey.
sqlite3 "$work/data/prefs.db" "insert or replace into prefs(key, type, value) values('LanguageKey', 2, 'en')"
settings() {  # the settings screen's shown texts, one a line
  "$game" --show-screen SettingGUI --frames 60 --seed 3 --window 1280x720 --data-dir "$work/data" \
    --screenshot "$work/settings.png" "$@" >/dev/null 2>&1
  grep -o '"text": *"[^"]*"' "$work/settings.png.layout.json" | sed 's/"text": *"//; s/"$//'
}
shown="$(settings)"
grep -qx "Settings" <<<"$shown" || fail "the stored English was not shown: $shown"
grep -qx "Language: English" <<<"$shown" || fail "no English language switch: $shown"
shown="$(settings --lang zh)"
grep -qx "设置" <<<"$shown" || fail "--lang zh did not show Chinese: $shown"
grep -qx "语言：中文" <<<"$shown" || fail "no Chinese language switch: $shown"
stored="$(sqlite3 "$work/data/prefs.db" "select value from prefs where key='LanguageKey'")"
[ "$stored" = "en" ] || fail "--lang zh changed the stored language to \"$stored\""
echo "stored language: OK"
