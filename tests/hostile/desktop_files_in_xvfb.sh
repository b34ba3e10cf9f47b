#!/usr/bin/env bash
# The desktop game's own files under a private Xvfb server: XDG variables set but
# empty mean their defaults; F12 writes into the Pictures folder that user-dirs.dirs
# names and never through a link; a journal name where a link stands is passed over;
# and a start-up failure's message box gives way to SIGTERM.
# Usage: desktop_files_in_xvfb.sh QUORVAX-EXECUTABLE BUILD-FOLDER
set -euo pipefail

if [ "${1:-}" != "--inside" ]; then
  source "$(dirname "$0")/../xvfb_game/window_helpers.sh"
  run_inside_xvfb "$2" "$0" "$(readlink -f "$1")"
  echo "PASS: the player's files went where the desktop keeps them, links untouched"
  exit 0
fi

game=$2
fail() { echo "FAIL: $*"; exit 1; }
source "$(dirname "$0")/../xvfb_game/window_helpers.sh"

# Started from a folder without image/, the game keeps the player's files in the
# player's folders; HOME is a folder of this test's own.
mkdir -p elsewhere home/.config home/Bilder
home=$PWD/home
cat >home/.config/user-dirs.dirs <<'DIRS'
# written by xdg-user-dirs-update
XDG_DESKTOP_DIR="$HOME/Desktop"
XDG_PICTURES_DIR="$HOME/Bilder"
DIRS
replays=$home/.local/share/quorvax/replays
mkdir -p "$replays" "$home/elsewhere-target"
# A dangling link at every journal name of the next 40 seconds (fewer than the
# sessions the folder keeps, so none is pruned), counted from one reading of the clock
# so that a slow loop crossing a second leaves no name out.
now=$(date +%s)
for s in $(seq 0 40); do
  ln -s "$home/elsewhere-target/planted.qvj" "$replays/$(date -d "@$((now + s))" +%Y%m%d-%H%M%S).qvj"
done

(cd elsewhere && HOME=$home XDG_DATA_HOME= XDG_CONFIG_HOME= SDL_AUDIODRIVER=dummy "$game" 2>../game.err) &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
find_window '^Quorvax$' || fail "no window captioned Quorvax appeared"
find_client
wait_for "the menu's white title on text row 2" menu_shown
key F12
wait_for "a screenshot in the Pictures folder of user-dirs.dirs" \
  bash -c "ls '$home/Bilder'/quorvax_*.png >/dev/null 2>&1"
key M
wait_for "the settings file written on mute" test -f "$home/.config/quorvax/settings.toml"
key Escape
wait_end "$pid"
[ "$status" = 0 ] || fail "the game ended with status $status: $(cat game.err)"

test -f "$home/.local/share/quorvax/quorvax_score.dat" ||
  fail "no score file in ~/.local/share/quorvax with XDG_DATA_HOME empty"
[ -z "$(ls -A "$home/elsewhere-target")" ] || fail "a journal was written through a planted link"
[ "$(find "$replays" -maxdepth 1 -type f -name '*-2-best-*.qvj' | wc -l)" = 1 ] ||
  fail "no journal under a numbered name: $(find "$replays" -maxdepth 1 -type f)"
[ "$(find "$replays" -maxdepth 1 -type l -lname "$home/elsewhere-target/planted.qvj" | wc -l)" = 41 ] ||
  fail "a planted link was changed"

# A sprite sheet too small stops the game at start with a message box; SIGTERM ends it.
mkdir -p broken
cp -r image audio broken/
convert -size 5x3 xc:black BMP3:broken/image/quorvax.bmp
(cd broken && HOME=$home SDL_AUDIODRIVER=dummy exec "$game" 2>../broken.err) &
pid=$!
# SDL's box is a bare top-level window, which xdotool's search passes over.
box_shown() { xwininfo -root -tree | grep -q '"Quorvax": ()' || { ! kill -0 "$pid" 2>/dev/null && fail "the game ended without a message box: $(cat broken.err)"; }; }
wait_for "the message box for the small sprite sheet" box_shown
grep -q "quorvax.bmp: a sprite sheet of 5 by 3 pixels" broken.err || fail "the sheet is not named: $(cat broken.err)"
kill -TERM "$pid"
wait_end "$pid"
[ "$status" = 143 ] || fail "SIGTERM left the message box up (status $status)"
