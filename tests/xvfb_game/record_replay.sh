#!/usr/bin/env bash
# Records a session of the desktop game played under a private Xvfb server (start a
# game, move, fire, end it, type a name), then replays its journal: headless, where it
# must give the score table the session wrote, and in the window, where Escape ends
# it. Neither replay may touch the score file. Runs in a temporary folder holding
# copies of the build's image/ and audio/.
# Usage: record_replay.sh QUORVAX QUORVAX-HEADLESS BUILD-FOLDER
set -euo pipefail

if [ "${1:-}" != "--inside" ]; then
  source "$(dirname "$0")/window_helpers.sh"
  run_inside_xvfb "$3" "$0" "$(readlink -f "$1")" "$(readlink -f "$2")"
  echo "PASS: a recorded desktop session replays headless and in the window"
  exit 0
fi

game=$2
headless=$3
fail() { echo "FAIL: $*"; [ -f game.err ] && cat game.err; exit 1; }
source "$(dirname "$0")/window_helpers.sh"
hold() {  # KEY SECONDS
  xdotool windowfocus --sync "$wid" 2>/dev/null || true
  xdotool keydown "$1"; sleep "$2"; xdotool keyup "$1"
}
caption_is() { [ "$(caption)" = "$1" ]; }

# ---- The recorded session ------------------------------------------------------------
pid=
trap 'kill "$pid" 2>/dev/null || true' EXIT
start_game
wait_for "the menu" menu_shown
key Return
wait_for "a game" invaders_shown
wait_for "the end of the READY! wait" ready_gone
hold Right 0.4
key space
hold Left 0.6
key space
sleep 0.3
key space
sleep 0.3
key Escape
wait_for "the name entry prompt or the high-score screen" prompt_or_scores
# Name entry may already have ended with the Escape still current at its first tick.
if ! caption_is 'High Score'; then
  key q v Return
fi
wait_for "the high-score screen" caption_is 'High Score'
key Escape
wait_for "the menu again" caption_is Quorvax
wait_for "the menu's title again" menu_shown
key Escape
wait_end "$pid"
trap - EXIT
[ "$status" = 0 ] || fail "the recorded session ended with status $status"

journals=(replays/*.qvj)
[ ${#journals[@]} = 1 ] && [ -f "${journals[0]}" ] || fail "not one journal in replays/: ${journals[*]}"
journal=${journals[0]}
[[ $(basename "$journal") =~ ^[0-9]{8}-[0-9]{6}-best-[0-9]+(-table)?\.qvj$ ]] ||
  fail "journal named $(basename "$journal")"
cp quorvax_score.dat scores.before

# ---- Replayed headless: the same table, the score file untouched ---------------------
"$headless" --replay "$journal" --state state.json --scores replayed.dat --until 600000 2>replay.err ||
  { cat replay.err; fail "the headless replay ended with status $?"; }
cmp -s replayed.dat quorvax_score.dat || fail "the replay's table differs from the session's score file"
cmp -s scores.before quorvax_score.dat || fail "the headless replay wrote to the score file"
grep -q '"CAPTION": "Quorvax"' state.json || fail "the replay did not end on the menu"

# ---- Replayed in the window: Escape ends it ------------------------------------------
trap 'kill "$pid" 2>/dev/null || true' EXIT
start_game --replay "$journal"
wait_for "the replayed game" invaders_shown
key Escape
wait_end "$pid"
trap - EXIT
[ "$status" = 0 ] || fail "the window's replay ended with status $status"
cmp -s scores.before quorvax_score.dat || fail "the window's replay wrote to the score file"
[ "$(ls replays)" = "$(basename "$journal")" ] || fail "a replay was recorded: $(ls replays)"

# ---- A bad journal: status 2, named -------------------------------------------------
echo "not a journal" > bad.qvj
status=0
"$game" --replay bad.qvj 2>bad.err || status=$?
[ "$status" = 2 ] && grep -q "bad.qvj: not a Quorvax journal" bad.err ||
  fail "a bad journal gave status $status: $(cat bad.err)"
