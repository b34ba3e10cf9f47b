#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a player and a desktop
# meet: the installed files, the desktop entry and metainfo (desktop-file-validate,
# appstreamcli), --help, --version and a wrong option, and then, under Xvfb, the
# installed game started from an empty folder with a fresh HOME: the menu on screen,
# Escape ends it with status 0, and the score file is in HOME's data folder. Also: the
# build folder's game started from elsewhere, a damaged score file shown in a message
# box (status 1), no display at all (status 1, no hang) and a player's data folder
# that cannot be made (status 1).
# Usage: installed_game.sh BUILD-FOLDER VERSION
set -uo pipefail

if [ "${1:-}" != "--inside" ]; then
  build=$(readlink -f "$1")
  version=$2
  for tool in xvfb-run xdotool xwininfo xprop import convert identify desktop-file-validate appstreamcli; do
    command -v "$tool" >/dev/null 2>&1 || { echo "FAIL: $tool is missing"; exit 1; }
  done
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log"; echo "FAIL: cmake --install"; exit 1; }
  exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" --inside "$build" "$version" "$work"
fi

build=$2
version=$3
work=$4
prefix=$work/prefix
game=$prefix/games/quorvax
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# ---- The installed files -------------------------------------------------------------
expected="games/quorvax games/quorvax-headless
share/games/quorvax/image/blank.bmp share/games/quorvax/image/quorvax.bmp
share/games/quorvax/image/icon.bmp share/games/quorvax/audio/fire.wav
share/games/quorvax/audio/lifeup.wav share/applications/org.quorvax.Quorvax.desktop
share/metainfo/org.quorvax.Quorvax.metainfo.xml share/man/man6/quorvax.6.gz
share/man/man6/quorvax-headless.6.gz share/doc/quorvax/copyright share/doc/quorvax/changelog.gz
share/games/quorvax/screenshots/menu.png share/games/quorvax/screenshots/play.png"
for size in 16 22 24 32 48 64 128 256; do
  expected="$expected share/icons/hicolor/${size}x${size}/apps/quorvax.png"
done
for file in $expected; do
  [ -s "$prefix/$file" ] || fail "not installed: $file"
done
[ "$(ls "$prefix/share/games/quorvax/audio" | wc -l)" = 10 ] || fail "not ten sounds installed"
for size in 16 48 256; do
  got=$(identify -format '%wx%h %[channels]' "$prefix/share/icons/hicolor/${size}x${size}/apps/quorvax.png")
  [ "$got" = "${size}x${size} srgba" ] || fail "icon ${size}x${size} is '$got'"
done

desktop-file-validate "$prefix/share/applications/org.quorvax.Quorvax.desktop" ||
  fail "desktop-file-validate refuses the desktop entry"
appstreamcli validate --no-net --explain "$prefix/share/metainfo/org.quorvax.Quorvax.metainfo.xml" ||
  fail "appstreamcli refuses the metainfo"
# The man pages read cleanly (groff's warnings, such as a bad macro, fail the test).
for page in quorvax quorvax-headless; do
  warnings=$(zcat "$prefix/share/man/man6/$page.6.gz" | LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l - 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man page $page: $warnings"
done

# ---- The command line ----------------------------------------------------------------
empty=$work/empty
mkdir -p "$empty"
cd "$empty"
out=$("$game" --version) && [ "$out" = "quorvax $version" ] || fail "--version printed '$out'"
"$game" --help >help.out 2>help.err && grep -q '^usage: quorvax' help.out && [ ! -s help.err ] ||
  fail "--help: $(cat help.out help.err)"
for wrong in --bogus "--help --version" "--version x" play; do
  status=0
  # shellcheck disable=SC2086
  "$game" $wrong >wrong.out 2>wrong.err || status=$?
  [ "$status" = 2 ] && [ ! -s wrong.out ] && grep -q '^usage: quorvax' wrong.err ||
    fail "'$wrong': status $status, stdout '$(cat wrong.out)', stderr '$(cat wrong.err)'"
done
rm -f ./*.out ./*.err

# ---- The installed game in a window --------------------------------------------------
# The colours found in logical text row ROW (16 screen pixels) of window WID.
row_colours() {  # WID ROW
  local left top
  left=$(xwininfo -id "$1" | awk '/Absolute upper-left X:/ {print $4}')
  top=$(xwininfo -id "$1" | awk '/Absolute upper-left Y:/ {print $4}')
  import -window root "$work/shot.png"
  convert "$work/shot.png" -crop "384x16+$left+$((top + 16 * $2))" +repage \
    -format %c histogram:info:- | sed -n 's/.*#\([0-9A-F]\{6\}\).*/\1/p'
}
wait_for_exit() {  # PID: waits up to 10 s and sets status ("running" if it did not end)
  for _ in $(seq 50); do kill -0 "$1" 2>/dev/null || break; sleep 0.2; done
  if kill -0 "$1" 2>/dev/null; then
    kill -9 "$1"
    status=running
    return
  fi
  status=0
  wait "$1" || status=$?
}
# Starts GAME from the current folder with HOME=$1, waits for the menu's white title,
# checks the window's icon, quits with Escape and checks the exit status.
menu_and_quit() {  # HOME GAME WHAT
  HOME=$1 SDL_AUDIODRIVER=dummy "$2" 2>"$work/game.err" &
  local pid=$! wid titled=no
  wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Quorvax$' | head -n 1)
  if [ -z "$wid" ]; then
    fail "$3: no window captioned Quorvax: $(cat "$work/game.err")"; kill "$pid"; return
  fi
  for _ in $(seq 50); do
    grep -qx FFFFFF <<<"$(row_colours "$wid" 2)" && { titled=yes; break; }
    sleep 0.2
  done
  [ "$titled" = yes ] || fail "$3: no white menu title on text row 2"
  xprop -id "$wid" _NET_WM_ICON >"$work/icon.txt"
  grep -q 'Icon (64 x 64)' "$work/icon.txt" || fail "$3: the window has no icon"
  xdotool windowfocus --sync "$wid" 2>/dev/null
  xdotool key Escape
  wait_for_exit "$pid"
  [ "$status" = 0 ] || fail "$3: exit status $status after Escape: $(cat "$work/game.err")"
}

unset XDG_DATA_HOME
home=$work/home
mkdir -p "$home"
menu_and_quit "$home" "$game" "installed game"
score=$home/.local/share/quorvax/quorvax_score.dat
[ "$(od -An -c "$score" 2>/dev/null | tr -d ' ')" = '0\r\n' ] ||
  fail "no fresh score file in the player's data folder ($score)"
[ -z "$(ls -A "$empty")" ] || fail "the game left files in the folder it started from: $(ls -A "$empty")"

# The build folder's own game, started from elsewhere, reads the build's images.
home2=$work/home2
mkdir -p "$home2"
menu_and_quit "$home2" "$build/quorvax" "build folder's game"
[ -f "$home2/.local/share/quorvax/quorvax_score.dat" ] || fail "build folder's game wrote no score file"

# A damaged score file stops the game with status 1, in a message box and on stderr.
printf '1\r\n2\r\nACE\r\n12x\r\n' >"$score"
# SDL's box is a plain X window that xdotool's name search does not see; the window
# tree does.
HOME=$home SDL_AUDIODRIVER=dummy "$game" 2>"$work/game.err" &
pid=$!
box=
for _ in $(seq 100); do
  box=$(xwininfo -root -children | awk '/"Quorvax"/ {print $1; exit}')
  [ -n "$box" ] && break
  sleep 0.2
done
if [ -n "$box" ]; then
  xdotool windowfocus --sync "$box" 2>/dev/null
  xdotool key Return
else
  fail "no message box for a damaged score file"
fi
wait_for_exit "$pid"
[ "$status" = 1 ] || fail "damaged score file: exit status $status"
grep -qx "quorvax: $score: line 4: \"12x\" is not a whole number" "$work/game.err" ||
  fail "damaged score file: stderr '$(cat "$work/game.err")'"

# No display at all: the report on stderr, status 1, and no box to wait for.
printf '0\r\n' >"$score"
status=0
env -u DISPLAY HOME="$home" SDL_AUDIODRIVER=dummy timeout 20 "$game" 2>"$work/game.err" || status=$?
[ "$status" = 1 ] || fail "without a display: exit status $status"
grep -q '^quorvax: cannot open the display' "$work/game.err" ||
  fail "without a display: stderr '$(cat "$work/game.err")'"

# A player's data folder that cannot be made stops the game before any window.
: >"$work/not-a-folder"
status=0
env -u DISPLAY HOME="$work/not-a-folder" SDL_AUDIODRIVER=dummy timeout 20 "$game" 2>"$work/game.err" ||
  status=$?
[ "$status" = 1 ] || fail "unusable HOME: exit status $status"
grep -q "^quorvax: cannot make the player's data folder" "$work/game.err" ||
  fail "unusable HOME: stderr '$(cat "$work/game.err")'"

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "PASS: installed files, validators, command line, installed game from an empty folder"
