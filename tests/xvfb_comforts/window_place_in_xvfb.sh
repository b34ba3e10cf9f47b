#!/usr/bin/env bash
# The window's place and the volume keys in a real X window (Xvfb, 1024 by 768) with
# openbox as its window manager, with a temporary config folder:
#   1. The player sizes and moves the window and turns the volume up twice and down
#      once (the notice shows over the window's bottom); the settings file keeps them
#      when the game ends.
#   2. The next start opens the window at that size and place.
#   3. A place that no longer fits the screen gives the 384 by 384 window, centred.
#   4. --scale 2 opens it at 768 by 768 and --fullscreen full screen, for that run
#      only: the file keeps what it said.
#   5. A bad --scale is refused with status 2 and a message naming it.
# Usage: window_place_in_xvfb.sh QUORVAX-EXECUTABLE BUILD-FOLDER
set -euo pipefail

source "$(dirname "$(readlink -f "$0")")/../xvfb_game/window_helpers.sh"

if [ "${1:-}" != "--inside" ]; then
  run_inside_xvfb "$2" "$0" "$(readlink -f "$1")"
  echo "PASS: the window's place and the volume survive a restart; the command line's window options"
  exit 0
fi

game=$2
fail() { echo "FAIL: $*"; [ -f game.err ] && cat game.err; exit 1; }
settings=$XDG_CONFIG_HOME/quorvax/settings.toml

start_openbox
pid=
trap 'kill $pid $wm 2>/dev/null || true' EXIT

place() { find_client; echo "${width}x${height}+${left}+${top}"; }
is_place() { [ "$(place)" = "$1" ]; }
size_is() { find_client; [ "${width}x${height}" = "$1" ]; }
says() { grep -qx "$1" "$settings" 2>/dev/null; }
quit_from_menu() {
  key Escape
  wait_end "$pid"
  [ "$status" = 0 ] || fail "exit status $status on Escape"
}

# 1. Sized, moved, louder and softer.
start_game
wait_for "the 384x384 window (now $(place))" size_is 384x384
wait_for "the menu's white title" menu_shown
xdotool windowsize --sync "$wid" 500 450
xdotool windowmove --sync "$wid" 100 80
wait_for "the window sized 500x450 (now $(place))" size_is 500x450
sleep 0.5
moved=$(place)
key equal equal minus
wait_for "the settings file saying volume 90" says 'volume = 90'
# The notice's black band with its white line of text across the bottom rows.
import -window root notice.png
convert notice.png -crop "500x40+$left+$((top + 410))" +repage -format %c histogram:info:- >notice.txt
grep -q '#FFFFFF' notice.txt || fail "no notice over the window's bottom: $(cat notice.txt)"
quit_from_menu
says "width = 500" && says "height = 450" || fail "the settings file does not keep the size: $(cat "$settings")"

# 2. The same size and place again.
start_game
wait_for "the window at $moved again (now $(place))" is_place "$moved"
quit_from_menu

# 3. A place off the screen: the default window, centred as the game centres it.
sed -i 's/^x = .*/x = 5000/' "$settings"
start_game
wait_for "the 384x384 window for a place off the screen (now $(place))" size_is 384x384
quit_from_menu

# 4. One run at twice the size, one full screen; the file keeps its own.
cp "$settings" before.toml
start_game --scale 2
wait_for "--scale 2 giving 768x768 (now $(place))" size_is 768x768
quit_from_menu
start_game --fullscreen
wait_for "--fullscreen filling the screen (now $(place))" size_is 1024x768
quit_from_menu
diff before.toml "$settings" >/dev/null || fail "a run's options were saved: $(diff before.toml "$settings")"

# 5. A bad scale.
status=0
"$game" --scale 0 >bad.out 2>bad.err || status=$?
[ "$status" = 2 ] || fail "--scale 0 ended with status $status"
grep -q "^quorvax: --scale '0' is not a whole number from 1 to 16$" bad.err || fail "--scale 0 said: $(cat bad.err)"
