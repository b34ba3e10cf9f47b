#!/bin/sh
# CPU use and peak memory of the desktop game under Xvfb: quorvax sits on the menu for
# SECONDS, then a game is started and left to play itself (no keys) for SECONDS; each
# run prints the share of one core used on the menu and in play, by the clock ticks the
# kernel charged (coarse: a busy machine charges less) and by the nanoseconds on a CPU
# that the scheduler counts (exact), the wake-ups a second (the steadiest figure: what
# one costs depends on how busy and how virtual the machine is), the X server's exact
# share over the same spans (what showing the pictures costs it), and the peak resident
# memory (VmHWM) at the end, once the volume keys' notice has come and gone; after RUNS
# runs, the medians, and the load average the runs began under. With SIZE (WIDTHxHEIGHT), the X screen has that size and the game
# starts full screen on it, under openbox (without a window manager the X window keeps
# its first size and shows nothing); without, the game is a 384 by 384 window on a
# larger screen.
# Targets: menu under 1 %, play under 3 %, memory under 40 MB in the window; full
# screen, game and X server together under 3 % at 1920x1080 and 6 % at 3840x2160.
# Usage: tools/idle_cpu.sh [BUILD_DIR [RUNS [SECONDS [SIZE]]]]   (default build/release 3 10)
set -eu
build=${1:-build/release}
runs=${2:-3}
seconds=${3:-10}
size=${4:-}
tools=$(cd "$(dirname "$0")" && pwd)

[ -x "$build/quorvax" ] || { echo "build the game first: cmake --build $build --target quorvax"; exit 2; }
case "$size" in
    '' | [1-9]*x[1-9]*) ;;
    *) echo "SIZE is WIDTHxHEIGHT, as 1920x1080, not $size"; exit 2 ;;
esac

if [ "${QUORVAX_IN_XVFB:-}" != 1 ]; then
    QUORVAX_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 ${size:-1366x768}x24" sh "$0" "$build" "$runs" "$seconds" "$size"
fi
. "$tools/desktop_game.sh"
# xvfb-run starts the server as "Xvfb :N ..." with the display it chose.
x_pid=$(pgrep -f -n "^Xvfb $DISPLAY " || true)
[ -n "$x_pid" ] || { echo "cannot find the X server of display $DISPLAY"; exit 2; }
if [ -n "$size" ]; then
    command -v openbox >/dev/null || { echo "full screen needs openbox (tools/setup.sh installs it)"; exit 2; }
    openbox >/dev/null 2>&1 &
    wm_pid=$!
    sleep 1
fi

share() {  # TICKS-BEFORE TICKS-AFTER
    awk -v t=$(($2 - $1)) -v hz="$(getconf CLK_TCK)" -v s="$seconds" 'BEGIN { printf "%.2f", 100 * t / (hz * s) }'
}
ns_share() {  # NS-BEFORE NS-AFTER
    awk -v a="$1" -v b="$2" -v s="$seconds" 'BEGIN { printf "%.2f", 100 * (b - a) / (1e9 * s) }'
}
per_second() {  # COUNT-BEFORE COUNT-AFTER
    awk -v a="$1" -v b="$2" -v s="$seconds" 'BEGIN { printf "%d", (b - a) / s }'
}
sum() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a + b }'; }

load=$(cut -d ' ' -f 1 /proc/loadavg)
results=$(mktemp)
for run in $(seq "$runs"); do
    (
        start_game "$build" ${size:+full}
        start=$(cpu_ticks); start_ns=$(cpu_ns); start_slices=$(cpu_slices); x_ns=$(cpu_ns "$x_pid")
        sleep "$seconds"
        menu=$(share "$start" "$(cpu_ticks)"); menu_ns=$(ns_share "$start_ns" "$(cpu_ns)")
        menu_wakes=$(per_second "$start_slices" "$(cpu_slices)"); menu_x=$(ns_share "$x_ns" "$(cpu_ns "$x_pid")")
        start_play
        start=$(cpu_ticks); start_ns=$(cpu_ns); start_slices=$(cpu_slices); x_ns=$(cpu_ns "$x_pid")
        sleep "$seconds"
        play=$(share "$start" "$(cpu_ticks)"); play_ns=$(ns_share "$start_ns" "$(cpu_ns)")
        play_wakes=$(per_second "$start_slices" "$(cpu_slices)"); play_x=$(ns_share "$x_ns" "$(cpu_ns "$x_pid")")
        show_notice
        peak=$(peak_kb)
        echo "run $run: menu $menu % of one core ($menu_ns % on CPU, $menu_wakes wake-ups/s, X server $menu_x %)," \
             "play $play % ($play_ns %, $play_wakes/s, X server $play_x %), peak memory $((peak / 1024)) MB" >&2
        echo "$menu $play $peak $menu_ns $play_ns $menu_wakes $play_wakes $menu_x $play_x" \
             "$(sum "$menu_ns" "$menu_x") $(sum "$play_ns" "$play_x")"
    ) >>"$results"
done
column_median() { awk -v c="$1" '{ print $c }' "$results" | median; }
echo "median over $runs runs of $seconds s at ${size:-a 384x384 window} (load $load): menu $(column_median 1) %," \
     "play $(column_median 2) % of one core; on CPU: menu $(column_median 4) %," \
     "play $(column_median 5) %; X server: menu $(column_median 8) %, play $(column_median 9) %;" \
     "game + X server: menu $(column_median 10) %, play $(column_median 11) %;" \
     "wake-ups a second: menu $(column_median 6), play $(column_median 7);" \
     "peak memory $(column_median 3 | awk '{ printf "%.1f", $1 / 1024 }') MB"
rm -f "$results"
[ -z "${wm_pid:-}" ] || kill "$wm_pid" 2>/dev/null || true
