#!/usr/bin/env bash
# Starts the desktop game under a private Xvfb server from a temporary folder holding
# copies of the build's image/ and audio/, then plays it as a person would: checks
# the caption, the client size and the menu on screen, starts a game, ends it,
# confirms the name, leaves the high-score screen and quits from the menu, and reads
# the score file it wrote.
# Usage: play_in_xvfb.sh QUORVAX-EXECUTABLE BUILD-FOLDER [LAUNCHER...]
# A launcher (Wine for the Windows build) runs the executable when given.
set -euo pipefail

if [ "${1:-}" != "--inside" ]; then
  source "$(dirname "$0")/window_helpers.sh"
  run_inside_xvfb "$2" "$0" "$(readlink -f "$1")" "${@:3}"
  score=$work/quorvax_score.dat
  test -f "$score" || { echo "FAIL: no score file was written"; exit 1; }
  awk '!/\r$/ { bad = 1 } END { exit bad }' "$score" ||
    { echo "FAIL: the score file's lines do not all end in CR LF"; exit 1; }
  echo "PASS: the game ran, played and quit in a real window"
  exit 0
fi

game=$2
shift 2
fail() { echo "FAIL: $*"; [ -s game.err ] && cat game.err; exit 1; }
source "$(dirname "$0")/window_helpers.sh"

SDL_AUDIODRIVER=dummy "$@" "$game" 2>game.err &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

if ! find_window '^Quorvax$'; then
  kill -0 "$pid" 2>/dev/null || { status=0; wait "$pid" || status=$?; echo "the game ended with status $status"; }
  xwininfo -root -tree | grep -E '^ +0x' | head -10 || true
  fail "no window captioned Quorvax appeared"
fi
find_client
[ "$width" = 384 ] && [ "$height" = 384 ] || fail "client area is ${width}x${height}, not 384x384"

# The menu: the white title on row 2 over black, the orange credit on row 22.
wait_for "the menu's white title on text row 2" menu_shown
has_colour 000000 2 1 || fail "no black background around the title"
has_colour FF9933 22 1 || fail "no orange credit line on row 22"
[ "$(caption)" = Quorvax ] || fail "caption is '$(caption)' on the menu"

# Enter starts a game: the title row empties and the red top row of invaders appears.
key Return
wait_for "a game with its red top row of invaders" invaders_shown
has_colour FFFFFF 2 1 && fail "the menu title is still on screen in a game"
# Escape is ignored while "READY!" (white, text row 16) is shown: wait for its end.
wait_for "the end of the READY! wait" ready_gone

# Escape ends the game; name entry asks in orange on row 10. When the Escape is still
# the current message at name entry's first frame tick, name entry ends at once with
# an empty name and the high-score screen follows straight away; both are right.
key Escape
wait_for "the name entry prompt or the high-score screen" prompt_or_scores
[ "$(caption)" = 'High Score' ] || key Return
wait_for "the high-score screen's caption" bash -c "[ \"\$(xdotool getwindowname $wid)\" = 'High Score' ]"
key Escape
wait_for "the menu's caption again" bash -c "[ \"\$(xdotool getwindowname $wid)\" = Quorvax ]"
wait_for "the menu's title again" menu_shown

# Escape on the menu ends the program with status 0.
key Escape
wait_end "$pid"
trap - EXIT
[ "$status" = 0 ] || { cat game.err; fail "exit status $status"; }
