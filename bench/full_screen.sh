#!/bin/sh
# What showing the game costs at each size: tools/idle_cpu.sh in the 384 by 384 window,
# then full screen on X screens of 384x384, 1920x1080 and 3840x2160. Each line gives the
# medians of the game's and the X server's share of a core, the wake-ups and the peak
# memory. Compare builds within one run of this script: the machine's speed moves.
#   sh bench/full_screen.sh BUILD_FOLDER [RUNS [SECONDS]]   (default 3 runs of 10 s)
set -eu
build=${1:?usage: full_screen.sh BUILD_FOLDER [RUNS [SECONDS]]}
runs=${2:-3}
seconds=${3:-10}
tools=$(cd "$(dirname "$0")/../tools" && pwd)
for size in '' 384x384 1920x1080 3840x2160; do
    sh "$tools/idle_cpu.sh" "$build" "$runs" "$seconds" $size 2>/dev/null
done
