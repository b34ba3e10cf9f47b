#!/usr/bin/env bash
# The window's remembered place in the Windows game under Wine and Xvfb: the first run
# keeps the window's place in %APPDATA%\quorvax\settings.toml when it ends; a place
# set farther right and down and larger in that file opens the window there at that
# size, and keeps it there unchanged through two more runs (no drift by the frame);
# Escape on the menu ends each run with status 0.
# Usage: window_place_in_wine.sh QUORVAX-EXE BUILD-FOLDER WINE-RUNNER PREFIX
set -euo pipefail

if [ "${1:-}" != "--inside" ]; then
  source "$(dirname "$0")/../xvfb_game/window_helpers.sh"
  # The player's settings of the test prefix start from none, and are left so for the
  # other tests of the prefix.
  rm -f "$4"/drive_c/users/*/AppData/Roaming/quorvax/settings.toml
  status=0
  (run_inside_xvfb "$2" "$0" "$(readlink -f "$1")" "${@:3}") || status=$?
  rm -f "$4"/drive_c/users/*/AppData/Roaming/quorvax/settings.toml
  [ "$status" = 0 ] || exit "$status"
  echo "PASS: the Windows game's window opens where the settings file says, and stays there"
  exit 0
fi

game=$2
prefix=$4
shift 2
fail() { echo "FAIL: $*"; [ -f game.err ] && cat game.err; exit 1; }
source "$(dirname "$0")/../xvfb_game/window_helpers.sh"

pid=
trap 'kill "$pid" 2>/dev/null || true' EXIT
settings() { ls "$prefix"/drive_c/users/*/AppData/Roaming/quorvax/settings.toml 2>/dev/null | head -n 1; }
value() { sed -n "s/^$1 = //p" "$(settings)"; }
place() { find_client; echo "${width}x${height}+${left}+${top}"; }
menu_here() { find_client; menu_shown; }
run() {  # WHAT: starts the game, waits for its menu, sets placed to its place
  "$@" "$game" 2>game.err &
  pid=$!
  find_window '^Quorvax$' || fail "no window captioned Quorvax appeared"
  wait_for "the menu's white title on text row 2" menu_here
  placed=$(place)
}
quit() {
  key Escape
  wait_end "$pid"
  [ "$status" = 0 ] || fail "exit status $status on Escape"
}

run "$@"
first=$placed
[ "${first%%+*}" = 384x384 ] || fail "the first window is $first, not 384x384"
quit
[ -n "$(settings)" ] && [ -n "$(value x)" ] || fail "the first run kept no place: $(cat "$(settings)" 2>/dev/null)"

# Farther right and down, 116 by 66 pixels larger.
x=$(( $(value x) + 100 )) y=$(( $(value y) + 50 )) w=$(( $(value width) + 116 )) h=$(( $(value height) + 66 ))
sed -i "s/^x = .*/x = $x/; s/^y = .*/y = $y/; s/^width = .*/width = $w/; s/^height = .*/height = $h/" "$(settings)"
IFS=+ read -r _ left0 top0 <<<"$first"
expected="500x450+$((left0 + 100))+$((top0 + 50))"
cp "$(settings)" asked.toml
for attempt in 1 2; do
  run "$@"
  [ "$placed" = "$expected" ] || fail "run $attempt opened at $placed, not $expected"
  quit
  diff asked.toml "$(settings)" >/dev/null || fail "run $attempt moved the place: $(diff asked.toml "$(settings)")"
done
