#!/bin/sh
# Key-to-screen latency of the desktop game under Xvfb: starts quorvax, starts a
# game, then tools/key_latency.py presses Space PRESSES times and times how long the
# shot takes to appear in the window (X server framebuffer read back with XGetImage).
# Usage: tools/key_latency.sh [BUILD_DIR [PRESSES]]   (default build/release 25)
set -eu
build=${1:-build/release}
presses=${2:-25}
tools=$(cd "$(dirname "$0")" && pwd)

[ -x "$build/quorvax" ] || { echo "build the game first: cmake --build $build --target quorvax"; exit 2; }

if [ "${QUORVAX_IN_XVFB:-}" != 1 ]; then
    QUORVAX_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1366x768x24" sh "$0" "$build" "$presses"
fi
. "$tools/desktop_game.sh"

start_game "$build"
start_play
python3 "$tools/key_latency.py" "$game_window" "$presses"
