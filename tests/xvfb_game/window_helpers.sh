# Helpers for the scripts that play the desktop game in Xvfb, sourced by them. They
# read the window id from $wid and, once find_client has run, the client area's
# position from $left and $top; fail is the sourcing script's.

# Runs SCRIPT --inside ARGS... under a private Xvfb server, in a fresh temporary folder
# (work, removed at exit) holding copies of BUILD's image/ and audio/, with a config
# folder of its own there: the settings the player left (a window's place, full
# screen) never reach the test, nor the test's the player.
run_inside_xvfb() {  # BUILD SCRIPT ARGS...
  local build script
  build=$(readlink -f "$1")
  script=$(readlink -f "$2")
  shift 2
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  cp -r "$build/image" "$build/audio" "$work/"
  cd "$work"
  export XDG_CONFIG_HOME=$work/config
  xvfb-run -a -s "-screen 0 1024x768x24" bash "$script" --inside "$@"
}

# Sets wid to the first visible window captioned CAPTION (a regular expression).
# Wine's first window of a run takes some seconds. xdotool ends with an X error when a
# window goes away while it looks at it, as the throw-away window SDL makes to learn
# what OpenGL offers does, so the search is tried again until the minute is up.
find_window() {  # CAPTION
  local deadline=$((SECONDS + 60))
  wid=
  while [ -z "$wid" ] && [ $SECONDS -lt $deadline ]; do
    wid=$(timeout $((deadline - SECONDS)) xdotool search --sync --onlyvisible --name "$1" 2>/dev/null | head -n 1)
    [ -n "$wid" ] || sleep 0.2
  done
  [ -n "$wid" ]
}

# The client area, its position on the screen.
geometry() { xwininfo -id "$wid"; }
find_client() {
  width=$(geometry | awk '/^  Width:/ {print $2}')
  height=$(geometry | awk '/^  Height:/ {print $2}')
  left=$(geometry | awk '/Absolute upper-left X:/ {print $4}')
  top=$(geometry | awk '/Absolute upper-left Y:/ {print $4}')
}
caption() { xdotool getwindowname "$wid" 2>/dev/null || true; }

# Starts the game ($game) with OPTIONS and SDL's silent audio, its messages in game.err,
# and sets pid; then waits for its window and finds its client area.
start_game() {  # OPTIONS...
  SDL_AUDIODRIVER=dummy "$game" "$@" 2>game.err &
  pid=$!
  find_window '^Quorvax$' || fail "no window captioned Quorvax appeared"
  find_client
}

# The colours found in a band of logical text rows (8 logical pixels = 16 screen
# pixels each), as RRGGBB lines, from a fresh screenshot of the whole screen.
band_colours() {  # FIRST-ROW ROWS
  import -window root shot.png
  convert shot.png -crop "384x$((16 * $2))+$left+$((top + 16 * $1))" +repage \
    -format %c histogram:info:- | sed -n 's/.*#\([0-9A-F]\{6\}\).*/\1/p'
}
has_colour() {  # COLOUR FIRST-ROW ROWS
  band_colours "$2" "$3" | grep -qx "$1"
}
key() {  # KEY...
  xdotool windowfocus --sync "$wid" 2>/dev/null || true
  xdotool key --clearmodifiers "$@"
}
# The bounds are generous: a machine busy with other builds (or Wine's first start)
# can take many seconds for what takes a fraction of one when idle, and a check that
# holds returns as soon as it does.
wait_for() {  # DESCRIPTION COMMAND...
  local what=$1; shift
  for _ in $(seq 300); do "$@" && return 0; sleep 0.2; done
  fail "$what"
}
# Waits for the program PID to end; sets status to its exit status.
wait_end() {  # PID
  for _ in $(seq 300); do kill -0 "$1" 2>/dev/null || break; sleep 0.2; done
  kill -0 "$1" 2>/dev/null && fail "the program did not end"
  status=0
  wait "$1" || status=$?
}

# The game's screens as seen in the window.
menu_shown() { has_colour FFFFFF 2 1; }                  # the white title on row 2
invaders_shown() { has_colour FF3333 3 1; }              # the red top row of invaders
ready_gone() { ! has_colour FFFFFF 16 1; }                # "READY!" on row 16
prompt_or_scores() { has_colour FF9933 10 1 || [ "$(caption)" = 'High Score' ]; }

# Starts openbox as the window manager and sets wm to its process id. openbox takes
# its window manager's place on the screen before it is ready to manage windows: a
# window mapped in between (as on a fresh machine, where openbox's first start takes
# some seconds) is never shown. It runs --startup's command once ready. Its connection
# to the server can fail when other clients connect at the same moment, so a start
# that ends before it is ready is tried again.
start_openbox() {
  openbox_ready() { [ -f openbox.ready ]; }
  wm=
  for _ in 1 2 3 4 5; do
    openbox --startup "touch $PWD/openbox.ready" >openbox.log 2>&1 &
    wm=$!
    for _ in $(seq 300); do
      openbox_ready || ! kill -0 "$wm" 2>/dev/null && break
      sleep 0.2
    done
    openbox_ready && break
  done
  openbox_ready || fail "openbox was not ready within a minute: $(cat openbox.log)"
}
