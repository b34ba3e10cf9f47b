#!/bin/sh
# CPU use and peak memory of the desktop game under Xvfb: quorvax sits on the menu for
# SECONDS, then a game is started and left to play itself (no keys) for SECONDS; each
# run prints the share of one core used on the menu and in play, by the clock ticks the
# kernel charged (coarse: a busy machine charges less) and by the nanoseconds on a CPU
# that the scheduler counts (exact), the wake-ups a second (the steadiest figure: what
# one costs depends on how busy and how virtual the machine is), and the peak resident
# memory (VmHWM) at the end; after RUNS runs, the medians, and the load average the
# runs began under. Targets: menu under 1 %,
# play under 3 %, memory under 40 MB.
# Usage: tools/idle_cpu.sh [BUILD_DIR [RUNS [SECONDS]]]   (default build/release 3 10)
set -eu
build=${1:-build/release}
runs=${2:-3}
seconds=${3:-10}
tools=$(cd "$(dirname "$0")" && pwd)

[ -x "$build/quorvax" ] || { echo "build the game first: cmake --build $build --target quorvax"; exit 2; }

if [ "${QUORVAX_IN_XVFB:-}" != 1 ]; then
    QUORVAX_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1366x768x24" sh "$0" "$build" "$runs" "$seconds"
fi
. "$tools/desktop_game.sh"

share() {  # TICKS-BEFORE TICKS-AFTER
    awk -v t=$(($2 - $1)) -v hz="$(getconf CLK_TCK)" -v s="$seconds" 'BEGIN { printf "%.2f", 100 * t / (hz * s) }'
}
ns_share() {  # NS-BEFORE NS-AFTER
    awk -v a="$1" -v b="$2" -v s="$seconds" 'BEGIN { printf "%.2f", 100 * (b - a) / (1e9 * s) }'
}
per_second() {  # COUNT-BEFORE COUNT-AFTER
    awk -v a="$1" -v b="$2" -v s="$seconds" 'BEGIN { printf "%d", (b - a) / s }'
}

load=$(cut -d ' ' -f 1 /proc/loadavg)
results=$(mktemp)
for run in $(seq "$runs"); do
    (
        start_game "$build"
        start=$(cpu_ticks); start_ns=$(cpu_ns); start_slices=$(cpu_slices); sleep "$seconds"
        menu=$(share "$start" "$(cpu_ticks)"); menu_ns=$(ns_share "$start_ns" "$(cpu_ns)")
        menu_wakes=$(per_second "$start_slices" "$(cpu_slices)")
        start_play
        start=$(cpu_ticks); start_ns=$(cpu_ns); start_slices=$(cpu_slices); sleep "$seconds"
        play=$(share "$start" "$(cpu_ticks)"); play_ns=$(ns_share "$start_ns" "$(cpu_ns)")
        play_wakes=$(per_second "$start_slices" "$(cpu_slices)")
        peak=$(peak_kb)
        echo "run $run: menu $menu % of one core ($menu_ns % on CPU, $menu_wakes wake-ups/s)," \
             "play $play % ($play_ns %, $play_wakes/s), peak memory $((peak / 1024)) MB" >&2
        echo "$menu $play $peak $menu_ns $play_ns $menu_wakes $play_wakes"
    ) >>"$results"
done
column_median() { awk -v c="$1" '{ print $c }' "$results" | median; }
echo "median over $runs runs of $seconds s (load $load): menu $(column_median 1) %," \
     "play $(column_median 2) % of one core; on CPU: menu $(column_median 4) %," \
     "play $(column_median 5) %; wake-ups a second: menu $(column_median 6)," \
     "play $(column_median 7); peak memory $(column_median 3 | awk '{ printf "%.1f", $1 / 1024 }') MB"
rm -f "$results"
