#!/usr/bin/env bash
# The game installed into a fresh prefix, as a desktop would see it:
#   InstallRun.sh BUILD_DIR APP_ID
# Every installed file is where the desktop looks for it, the desktop entry and the metadata pass their
# validators, the installed game finds its own content from its folder (run from elsewhere), plays 60
# headless frames and keeps its progress in the XDG data folder, or ~/.local/share without one.
set -euo pipefail
build="$1"
id="$2"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
prefix="$tmp/prefix"
fail() { echo "install: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null

for f in bin/tarnwick share/tarnwick/content/Data/Weapons.json share/tarnwick/content/levels/01_house.json \
         share/tarnwick/content/Texts/en.json share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
         share/man/man6/tarnwick.6.gz; do
  [ -f "$prefix/$f" ] || fail "missing $f"
done
for n in 256 128 64 48; do
  icon="$prefix/share/icons/hicolor/${n}x${n}/apps/$id.png"
  [ -f "$icon" ] || fail "missing the ${n} px icon"
  # A PNG's width and height: big-endian words at bytes 16 and 20.
  size="$(od -An -tu1 -j16 -N8 "$icon" | awk '{print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8}')"
  [ "$(head -c 8 "$icon" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || fail "the ${n} px icon is no PNG"
  [ "$size" = "${n}x${n}" ] || fail "the ${n} px icon is $size"
done
# The desktop entry names the installed program and icon; the metadata the entry.
grep -qx "Exec=tarnwick" "$prefix/share/applications/$id.desktop" || fail "the desktop entry does not run tarnwick"
grep -qx "Icon=$id" "$prefix/share/applications/$id.desktop" || fail "the desktop entry's icon is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$prefix/share/metainfo/$id.metainfo.xml" ||
  fail "the metadata does not launch $id.desktop"
zcat "$prefix/share/man/man6/tarnwick.6.gz" | grep -q '^\.B \\-\\-lang zh|en$' || fail "the manual page lacks --lang"

desktop-file-validate "$prefix/share/applications/$id.desktop"
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/$id.metainfo.xml"

cd "$tmp"
check="$("$prefix/bin/tarnwick" --validate-content)"
echo "$check"
grep -qx "content OK: $prefix/share/tarnwick/content" <<<"$check" ||
  fail "the installed game did not read its own content"

mkdir -p "$tmp/xdg" "$tmp/home"
out="$(env -u XDG_DATA_HOME XDG_DATA_HOME="$tmp/xdg" HOME="$tmp/home" "$prefix/bin/tarnwick" --headless --frames 60 --seed 1)"
grep -q "frames run: 60" <<<"$out" || fail "the installed game did not run 60 frames: $out"
[ -f "$tmp/xdg/tarnwick/prefs.db" ] || fail "no progress in \$XDG_DATA_HOME/tarnwick"
out="$(env -u XDG_DATA_HOME HOME="$tmp/home" "$prefix/bin/tarnwick" --headless --frames 60 --seed 1 --lang en)"
grep -q "frames run: 60" <<<"$out" || fail "the installed game did not run 60 frames in English: $out"
[ -f "$tmp/home/.local/share/tarnwick/prefs.db" ] || fail "no progress in ~/.local/share/tarnwick"
echo "install: OK"
