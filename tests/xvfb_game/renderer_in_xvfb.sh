#!/usr/bin/env bash
# The accelerated renderer's pictures against the window surface's, under Xvfb (1024 by
# 768) with openbox: QUORVAX_RENDERER=accelerated takes the renderer through software
# GL (llvmpipe), which a GPU's driver would take for real. The menu, full screen (a
# whole-number scale with black margins), again once Down has moved the menu's mark
# (only the rows that changed are sent), and in a window resized to 500 by 450 (the
# frame scaled to fit), must come out pixel for pixel the same both ways; the
# renderer's run must have loaded a GL driver, and the surface's none.
# Usage: renderer_in_xvfb.sh QUORVAX-EXECUTABLE BUILD-FOLDER
set -euo pipefail

source "$(dirname "$(readlink -f "$0")")/window_helpers.sh"

if [ "${1:-}" != "--inside" ]; then
  run_inside_xvfb "$2" "$0" "$(readlink -f "$1")"
  echo "PASS: the accelerated renderer shows what the window surface shows"
  exit 0
fi

game=$2
fail() { echo "FAIL: $*"; [ -f game.err ] && cat game.err; exit 1; }
start_openbox
pid=
trap 'kill $pid $wm 2>/dev/null || true' EXIT

size_is() { find_client; [ "${width}x${height}" = "$1" ]; }
# Whether the process has a GL driver mapped (Mesa's DRI or gallium library).
uses_gl() { grep -qE 'dri\.so|gallium' "/proc/$pid/maps"; }
# Sets shot to the window's client area once two screenshots 0.5 s apart agree and the
# menu's white title is on it.
settled_shot() {  # NAME
  local previous=
  for _ in $(seq 60); do
    import -window "$wid" "$1.png"
    shot=$(convert "$1.png" -depth 8 rgb:- | md5sum)
    if [ "$shot" = "$previous" ] && convert "$1.png" -format %c histogram:info:- | grep -q '#FFFFFF'; then
      return 0
    fi
    previous=$shot
    sleep 0.5
  done
  fail "the $1 picture did not settle on the menu"
}
same_pictures() {  # A B
  local differ
  differ=$(compare -metric AE "$1.png" "$2.png" /dev/null 2>&1) || true
  [ "$differ" = 0 ] || fail "$1 and $2 differ in $differ pixels"
}

for path in surface renderer; do
  if [ $path = renderer ]; then export QUORVAX_RENDERER=accelerated; else unset QUORVAX_RENDERER; fi
  start_game --fullscreen
  wait_for "the $path's full screen (now ${width:-?}x${height:-?})" size_is 1024x768
  settled_shot "$path-full"
  if [ $path = renderer ]; then uses_gl || fail "the renderer's run loaded no GL driver"; fi
  if [ $path = surface ]; then uses_gl && fail "the surface's run loaded a GL driver"; fi
  key Down
  wait_for "the $path's menu mark moved" bash -c "import -window $wid moved.png; ! compare -metric AE moved.png $path-full.png /dev/null 2>/dev/null"
  settled_shot "$path-moved"
  key Escape
  wait_end "$pid"
  start_game --windowed
  xdotool windowsize --sync "$wid" 500 450
  wait_for "the $path's window sized 500x450" size_is 500x450
  settled_shot "$path-window"
  key Escape
  wait_end "$pid"
done
same_pictures surface-full renderer-full
same_pictures surface-moved renderer-moved
same_pictures surface-window renderer-window
