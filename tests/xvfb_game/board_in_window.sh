#!/usr/bin/env bash
# The desktop game with a score board named in the player's settings, under a private
# Xvfb server: a game that enters the table is sent to the board (started here on
# loopback, SQLite in the test's folder) and verified there, the high-score screen
# shows the outcome on its bottom line, and nothing stays queued.
# Usage: board_in_window.sh QUORVAX QUORVAX-BOARD BUILD-FOLDER
set -euo pipefail

if [ "${1:-}" != "--inside" ]; then
  source "$(dirname "$0")/window_helpers.sh"
  run_inside_xvfb "$3" "$0" "$(readlink -f "$1")" "$(readlink -f "$2")" "$(readlink -f "$3")"
  echo "PASS: a game that entered the table is sent to the board named in the settings"
  exit 0
fi

game=$2
board=$3
build=$4
fail() { echo "FAIL: $*"; [ -f game.err ] && cat game.err; [ -f board.log ] && cat board.log; exit 1; }
source "$(dirname "$0")/window_helpers.sh"

port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
mkdir board-data
# A sanitized driver reserves more address space than the replay's bound allows.
unbounded=()
[ -n "${QUORVAX_SANITIZED:-}" ] && unbounded=(--memory-mb 0)
"$board" --port "$port" --data board-data --game "$build" --rate 0 "${unbounded[@]}" >board.log 2>&1 &
board_pid=$!
board_up() { curl -s -o /dev/null "http://127.0.0.1:$port/api/challenge"; }
wait_for "the board" board_up
mkdir -p config/quorvax
printf '[board]\nurl = "http://127.0.0.1:%s"\n' "$port" >config/quorvax/settings.toml

pid=
trap 'kill "$pid" "$board_pid" 2>/dev/null || true' EXIT
start_game
wait_for "the menu" menu_shown
key Return
wait_for "a game" invaders_shown
wait_for "the end of the READY! wait" ready_gone
key Escape
# Name entry (which may end by itself with the Escape still held) is confirmed with
# Return until the high-score screen is up.
scores_up() { [ "$(caption)" = 'High Score' ] || { key Return; sleep 0.5; false; }; }
wait_for "the high-score screen" scores_up
# The outcome's line: white letters on the bottom rows, where the screen has none.
wait_for "the board's outcome on the window" has_colour FFFFFF 22 1
key Escape
wait_for "the menu again" [ "$(caption)" = Quorvax ]
key Escape
wait_end "$pid"
[ "$status" = 0 ] || fail "the session ended with status $status"
grep -q "sent to http://127.0.0.1:$port" game.err || fail "the game did not say it sent the session"
[ -z "$(ls replays/unsent)" ] || fail "still queued: $(ls replays/unsent)"
for _ in $(seq 100); do
  run=$(curl -s "http://127.0.0.1:$port/api/runs/1")
  case $run in *'"state":"verified"'*|*'"state":"rejected"'*) break ;; esac
  sleep 0.2
done
case $run in *'"state":"verified"'*'"wave":1'*) ;; *) fail "the sent session: $run" ;; esac
kill "$board_pid"
trap - EXIT
