#!/usr/bin/env bash
# Full screen in the Windows game under Wine and Xvfb: Alt+Enter on the menu makes the
# window borderless over the whole 1024 by 768 screen without starting a game, the
# settings file in %APPDATA%\quorvax\ records it, and F11 gives the 384 by 384 window
# back (and the file says so); Escape on the menu then ends the program with status 0.
# Usage: fullscreen_in_wine.sh QUORVAX-EXE BUILD-FOLDER WINE-RUNNER PREFIX
set -euo pipefail

if [ "${1:-}" != "--inside" ]; then
  source "$(dirname "$0")/../xvfb_game/window_helpers.sh"
  # The player's settings of the test prefix start from none.
  rm -f "$4"/drive_c/users/*/AppData/Roaming/quorvax/settings.toml
  run_inside_xvfb "$2" "$0" "$(readlink -f "$1")" "${@:3}"
  echo "PASS: Alt+Enter and F11 switch full screen in the Windows game"
  exit 0
fi

game=$2
prefix=$4
shift 2
fail() { echo "FAIL: $*"; exit 1; }
source "$(dirname "$0")/../xvfb_game/window_helpers.sh"

"$@" "$game" 2>game.err &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

settings_say() {  # LINE
  grep -qx "$1" "$prefix"/drive_c/users/*/AppData/Roaming/quorvax/settings.toml 2>/dev/null
}
size_is() {  # WIDTHxHEIGHT
  find_client
  [ "${width}x$height" = "$1" ]
}

find_window '^Quorvax$' || fail "no window captioned Quorvax appeared"
size_is 384x384 || fail "client area is ${width}x${height}, not 384x384"
wait_for "the menu's white title on text row 2" menu_shown

key alt+Return
wait_for "Alt+Enter filling the 1024x768 screen (now ${width}x$height)" size_is 1024x768
wait_for "the settings file saying full screen" settings_say 'fullscreen = true'
key F11
wait_for "F11 giving the 384x384 window back (now ${width}x$height)" size_is 384x384
wait_for "the settings file saying windowed" settings_say 'fullscreen = false'
menu_shown || fail "the menu's title is gone: Alt+Enter started a game"
[ "$(caption)" = Quorvax ] || fail "caption is '$(caption)' after the shortcuts"

key Escape
wait_end "$pid"
[ "$status" = 0 ] || fail "exit status $status on Escape"
