#!/usr/bin/env bash
# Installs the built game into a temporary prefix, moves the prefix, and
# starts the game from there: it must find its data, sounds and art beside
# its own executable, not in the tree it was built from.
set -uo pipefail
cmake_cmd="$1"
build="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*"; exit 1; }

"$cmake_cmd" --install "$build" --prefix "$work/prefix" >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "install"; }
p="$work/prefix"
[ -x "$p/bin/cardshop" ] || fail "no $p/bin/cardshop"
[ -f "$p/share/cardshop/data/items.json" ] || fail "no designer data"
ls "$p/share/cardshop/sounds/"*.wav >/dev/null 2>&1 || fail "no sounds"
ls "$p/share/cardshop/art/"*.png >/dev/null 2>&1 || fail "no art"
[ -f "$p/share/icons/hicolor/128x128/apps/cardshop.png" ] || fail "no icon"
grep -qx "Exec=$p/bin/cardshop" "$p/share/applications/cardshop.desktop" || fail "desktop entry: $(cat "$p/share/applications/cardshop.desktop")"

# A prefix moved elsewhere still starts (nothing points back to where it was installed).
mv "$p" "$work/moved"
out="$("$work/moved/bin/cardshop" --headless --frames 30 --data-dir "$work/saves" 2>&1)"
status=$?
[ "$status" = 0 ] || { echo "$out"; fail "the installed game exited with $status"; }
grep -q "ran [0-9]* frames in scene 'MenuView'" <<<"$out" || { echo "$out"; fail "the installed game did not reach the title"; }
if grep -q "^\[error\]" <<<"$out"; then echo "$out"; fail "the installed game logged errors"; fi
exit 0
