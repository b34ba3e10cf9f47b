#!/usr/bin/env bash
# The desktop game under a private Xvfb server with openbox as its window manager and
# a German keyboard layout, from a temporary folder holding copies of the build's
# image/ and audio/ and with a temporary config folder:
#   1. Alt+Enter on the menu fills the screen and does not start a game; the settings
#      file records it; Alt+Enter again gives the 384 by 384 window back.
#   2. P freezes the play screen (two pictures a second apart are the same), P resumes.
#   3. The key marked Z (German layout) types Z in name entry.
#   4. A second start reads full screen from the settings file.
#   5. A broken settings file is reported and left as it is.
# Usage: comforts_in_xvfb.sh QUORVAX-EXECUTABLE BUILD-FOLDER
set -euo pipefail

source "$(dirname "$(readlink -f "$0")")/../xvfb_game/window_helpers.sh"

if [ "${1:-}" != "--inside" ]; then
  run_inside_xvfb "$2" "$0" "$(readlink -f "$1")"
  echo "PASS: full screen, pause, keyboard layout and settings in a real window"
  exit 0
fi

game=$2
fail() { echo "FAIL: $*"; [ -f game.err ] && cat game.err; exit 1; }
settings=$XDG_CONFIG_HOME/quorvax/settings.toml

start_openbox
setxkbmap de

pid=
trap 'kill $pid $wm 2>/dev/null || true' EXIT

size() { xwininfo -id "$wid" | awk '/^  Width:/ {w=$2} /^  Height:/ {h=$2} END {print w "x" h}'; }
key() {
  xdotool windowactivate --sync "$wid" 2>/dev/null || true
  xdotool key --clearmodifiers "$1"
}
# A picture of the window's client area.
shot() {  # FILE
  local geometry
  geometry=$(xwininfo -id "$wid" | awk '/Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4}
    /^  Width:/ {w=$2} /^  Height:/ {h=$2} END {print w "x" h "+" x "+" y}')
  import -window root -crop "$geometry" +repage "$1"
}
# Whether the colour shows in text row ROW of the 384 by 384 window's frame.
row_has() {  # COLOUR ROW
  shot row.png
  convert row.png -crop "384x16+0+$((16 * $2))" +repage -format %c histogram:info:- |
    grep -q "#$1"
}
quit_from_menu() {
  key Escape
  for _ in $(seq 300); do kill -0 "$pid" 2>/dev/null || break; sleep 0.2; done
  kill -0 "$pid" 2>/dev/null && fail "the program did not end on Escape"
  wait "$pid" || fail "exit status $?"
}

# 1. Full screen on the menu, and back.
start_game
[ "$(size)" = 384x384 ] || fail "the window opened at $(size)"
wait_for "the menu's white title" row_has FFFFFF 2
key alt+Return
is_size() { [ "$(size)" = "$1" ]; }
wait_for "Alt+Enter filling the 1024x768 screen (now $(size))" is_size 1024x768
sleep 1
[ "$(caption)" = Quorvax ] || fail "Alt+Enter on the menu left it (caption '$(caption)')"
grep -qx 'fullscreen = true' "$settings" || fail "the settings file does not say full screen"
key F11
wait_for "F11 giving the 384x384 window back (now $(size))" is_size 384x384
# The window may take its new size before the game has written the file.
wait_for "the settings file saying windowed again" grep -qx 'fullscreen = false' "$settings"
wait_for "the menu's title again (a game would have none)" row_has FFFFFF 2

# 2. Pause in play.
key Return
wait_for "a game with its red top row of invaders" row_has FF3333 3
sleep 2  # past "READY!"
key p
sleep 0.5
shot paused1.png
sleep 1
shot paused2.png
[ "$(compare -metric AE paused1.png paused2.png null: 2>&1)" = 0 ] ||
  fail "the play screen changed while paused"
key p
sleep 1.5
shot resumed.png
[ "$(compare -metric AE paused2.png resumed.png null: 2>&1)" != 0 ] ||
  fail "the play screen did not move on after P"

# 3. Name entry on the German layout: the key marked Z types Z. An Escape that is
# still the current message at name entry's first frame tick ends name entry at once
# (the high-score screen follows); then another game is played until the prompt shows.
scores_shown() { [ "$(caption)" = 'High Score' ]; }
prompt_or_scores() { row_has FF9933 10 || scores_shown; }
key Escape
# Whether the Escape is still current is a race with the desktop's key-up, which quick
# drawing often loses; hence up to eight games.
for attempt in 1 2 3 4 5 6 7 8; do
  wait_for "the name entry prompt or the high-score screen" prompt_or_scores
  scores_shown || break
  [ "$attempt" = 8 ] && fail "name entry ended at once eight times"
  key Escape
  wait_for "the menu again" bash -c "[ \"\$(xdotool getwindowname $wid)\" = Quorvax ]"
  key Return
  wait_for "a game with its red top row of invaders" row_has FF3333 3
  sleep 2
  key Escape
done
key z
sleep 0.3
key Return
wait_for "the high-score screen" bash -c "[ \"\$(xdotool getwindowname $wid)\" = 'High Score' ]"
key Escape
wait_for "the menu again" bash -c "[ \"\$(xdotool getwindowname $wid)\" = Quorvax ]"
quit_from_menu
tr -d '\r' < quorvax_score.dat | grep -qx 'Z' || fail "name entry did not type Z: $(cat quorvax_score.dat)"

# 4. Full screen read from the settings file at start.
sed -i 's/^fullscreen = false$/fullscreen = true/' "$settings"
start_game
wait_for "the window full screen from the settings (now $(size))" is_size 1024x768
quit_from_menu

# 5. A broken settings file: reported, its defaults used, never rewritten.
printf '[display]\nfullscreen = "sometimes"\n' > "$settings"
cp "$settings" broken.toml
start_game
[ "$(size)" = 384x384 ] || fail "a bad full-screen value did not leave the window at 384x384"
key alt+Return
wait_for "Alt+Enter filling the screen" is_size 1024x768
quit_from_menu
grep -q "fullscreen = 'sometimes'" game.err || fail "the bad setting was not reported: $(cat game.err)"
cmp -s broken.toml "$settings" || fail "the broken settings file was rewritten"
