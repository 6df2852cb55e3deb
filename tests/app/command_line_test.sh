#!/usr/bin/env bash
# The game's command line as a player meets it: each case runs the game
# headless and checks the exit status and one line of what it printed.
set -uo pipefail
game="$1"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
failed=0

# expect STATUS PATTERN ARGS...: the run exits with STATUS and prints a line matching PATTERN.
expect() {
  local status="$1" pattern="$2"
  shift 2
  local out
  out="$("$game" --data-dir "$data" "$@" 2>&1)"
  local got=$?
  if [ "$got" != "$status" ] || ! grep -Eq -- "$pattern" <<<"$out"; then
    echo "FAILED: cardshop $* -> status $got (wanted $status), wanted a line matching '$pattern'; it printed:"
    echo "$out"
    failed=1
  fi
}

expect 0 "--scene NAME .*Boot, CardGame, CustomizerShowcase, MenuView" --help
expect 2 "no scene named 'Nope'; the scenes are: Boot, CardGame, CustomizerShowcase, MenuView" --headless --scene Nope
expect 2 "--frames takes a whole number from 0 to 100000000, not '-3'" --headless --frames -3
expect 2 "--frames takes a whole number" --headless --frames 2x
expect 2 "--screenshot needs at least one frame drawn; --frames 0 draws none" --screenshot "$data/x.png" --frames 0
expect 0 "ran [0-9]+ frames in scene 'MenuView'" --headless --frames 3
exit $failed
