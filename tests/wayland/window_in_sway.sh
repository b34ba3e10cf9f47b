#!/usr/bin/env bash
# Starts the desktop game on native Wayland under a private headless sway (no X server
# anywhere in its environment) from a temporary folder holding copies of the build's
# image/ and audio/, and checks what the compositor sees: a mapped, visible xdg-shell
# window captioned Quorvax showing the menu; SIGTERM and the compositor's close request
# each end the game, waiting in the menu, with status 0. No key is typed: a virtual
# keyboard (wtype's) comes and goes with each key on a seat that has no other, and
# Debian's SDL 2.26 can crash when the keyboard and its keymap change under it.
# Exits 77 (skipped) when sway, swaymsg or grim is missing or sway cannot start.
# Usage: window_in_sway.sh QUORVAX-EXECUTABLE BUILD-FOLDER
set -uo pipefail

game=$(readlink -f "$1")
build=$(readlink -f "$2")
skip() { echo "SKIP: $*"; exit 77; }
fail() { echo "FAIL: $*"; [ -f "$work/game.err" ] && head -40 "$work/game.err"; exit 1; }

for tool in sway swaymsg grim convert python3; do
  command -v "$tool" >/dev/null || skip "$tool is not installed (tools/setup.sh test installs it)"
done

work=$(mktemp -d)
runtime=$(mktemp -d)
sway_pid=
game_pid=
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
  [ -n "$sway_pid" ] && kill "$sway_pid" 2>/dev/null && wait "$sway_pid" 2>/dev/null
  rm -rf "$work" "$runtime"
}
trap cleanup EXIT
cp -r "$build/image" "$build/audio" "$work/"
chmod 700 "$runtime"

# Every window floats at the size it asks for, without a border, so that the window's
# rectangle is the game's client area.
cat >"$work/sway.config" <<'EOF'
output HEADLESS-1 resolution 1024x768 position 0 0
xwayland disable
default_border none
default_floating_border none
for_window [app_id=".*"] floating enable
EOF
chmod 644 "$work/sway.config"
chmod 755 "$work"

# sway refuses to run as root: there it runs as nobody, in a runtime folder of its own.
as_sway=()
if [ "$(id -u)" = 0 ]; then
  command -v setpriv >/dev/null || skip "running as root and setpriv is missing"
  chown 65534:65534 "$runtime"
  as_sway=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
# wlroots makes the output's buffers with shm_open in /dev/shm. A root made without a
# tmpfs there (a chroot, a minimal container) leaves that folder writable by root alone:
# sway then starts and maps windows but cannot draw a single frame. Such a root gets a
# tmpfs for sway alone, in a mount namespace of its own. A chroot's / is no mount point,
# so the namespace keeps the propagation it was given and makes /dev private itself
# before mounting, so that nothing reaches the system's own /dev.
shm_private=()
if ! "${as_sway[@]}" test -w /dev/shm; then
  [ "$(id -u)" = 0 ] && command -v unshare >/dev/null ||
    skip "/dev/shm is not writable here, and sway cannot draw without it"
  shm_private=(unshare --mount --propagation unchanged sh -c \
    'mount --make-rprivate /dev && mount -t tmpfs -o mode=1777 tmpfs /dev/shm && exec "$@"' sh)
fi
"${shm_private[@]}" "${as_sway[@]}" env -i PATH="$PATH" HOME="$runtime" XDG_RUNTIME_DIR="$runtime" \
  WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
  sway -c "$work/sway.config" >"$work/sway.log" 2>&1 &
sway_pid=$!

# The bounds are generous: a machine busy with other builds can take many seconds for
# what takes a fraction of one when idle; a check that holds returns as soon as it does.
poll() {  # COMMAND...: true once COMMAND holds, within a minute
  for _ in $(seq 300); do "$@" && return 0; sleep 0.2; done
  return 1
}
sockets_ready() {
  kill -0 "$sway_pid" 2>/dev/null || return 1
  compgen -G "$runtime/wayland-*[0-9]" >/dev/null && compgen -G "$runtime/sway-ipc.*.sock" >/dev/null
}
for _ in $(seq 300); do
  sockets_ready || ! kill -0 "$sway_pid" 2>/dev/null && break
  sleep 0.2
done
if ! sockets_ready; then
  tail -5 "$work/sway.log"
  skip "headless sway did not start here (its log's end is above)"
fi
export XDG_RUNTIME_DIR=$runtime
WAYLAND_DISPLAY=$(basename "$(compgen -G "$runtime/wayland-*[0-9]" | head -n 1)")
SWAYSOCK=$(compgen -G "$runtime/sway-ipc.*.sock" | head -n 1)
export WAYLAND_DISPLAY SWAYSOCK
unset DISPLAY

# The compositor's view of the game's window: "shell visible width height", or nothing
# while sway shows no window captioned Quorvax.
view() {
  swaymsg -t get_tree -r 2>/dev/null | python3 -c '
import json, sys
def walk(node):
    yield node
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        yield from walk(child)
for node in walk(json.load(sys.stdin)):
    if node.get("name") == "Quorvax" and node.get("pid"):
        r = node["rect"]
        print(node.get("shell"), node.get("visible"), r["width"], r["height"], r["x"], r["y"])
        break'
}
window_seen() { read -r shell visible width height left top < <(view) && [ -n "${shell:-}" ]; }
# The colours of text row 2 (16 screen pixels high) of the window, from a fresh
# screenshot of the output: the menu's white title is there.
row_2_colours() {
  grim "$work/shot.png" 2>/dev/null &&
    convert "$work/shot.png" -crop "384x16+$left+$((top + 32))" +repage -format %c histogram:info:-
}
menu_shown() { row_2_colours | grep -q '#FFFFFF'; }
game_ended() { ! kill -0 "$game_pid" 2>/dev/null; }
start_game() {
  (cd "$work" && SDL_AUDIODRIVER=dummy exec "$game" 2>"$work/game.err") &
  game_pid=$!
  poll window_seen || fail "sway shows no window captioned Quorvax"
  [ "$shell" = xdg_shell ] || fail "the window came through '$shell', not native Wayland (xdg_shell)"
  [ "$visible" = True ] || fail "sway has the window but does not show it"
  [ "$width" = 384 ] && [ "$height" = 384 ] || fail "the window is ${width}x${height}, not 384x384"
  poll menu_shown || fail "the menu's white title is not on screen"
}
wait_end() {  # HOW: the game ends within a minute with status 0
  poll game_ended || fail "the game did not end after $1"
  local status=0
  wait "$game_pid" || status=$?
  game_pid=
  [ "$status" = 0 ] || fail "the game ended with status $status after $1"
}

# SIGTERM wakes the menu's event wait.
start_game
kill -TERM "$game_pid"
wait_end SIGTERM

# The compositor's close request (a window's close button) ends the game on the menu.
start_game
swaymsg "[pid=$game_pid] kill" >/dev/null || fail "swaymsg could not ask the window to close"
wait_end "the close request"

echo "PASS: the game's window appeared on native Wayland (headless sway), and ended on SIGTERM and on close"
