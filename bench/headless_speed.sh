#!/usr/bin/env bash
# Speed of quorvax-headless: virtual time over wall time for a whole scripted game
# (headless_speed.keys: a minute of play, name entry, high scores, exit). Runs the
# game several times in a fresh folder and prints each ratio and their median, and
# beside it virtual time over the CPU time the driver used, which a busy machine
# disturbs less. Then one more run counts the page faults the whole game took
# (skipped without GNU time) and one under callgrind its instructions, the figures no
# other load on the machine moves (skipped without valgrind).
# Given a second build folder (an earlier build, say), both are measured in the same
# run, their games taking turns, so that a change in the machine's load falls on both.
#   bash bench/headless_speed.sh BUILD_FOLDER [RUNS [BASELINE_BUILD_FOLDER]]
# Use Release build folders; the machine may be shared, so read the medians.
set -euo pipefail

usage="usage: headless_speed.sh BUILD_FOLDER [RUNS [BASELINE_BUILD_FOLDER]]"
builds=("$(cd "${1:?$usage}" && pwd)")
runs=${2:-7}
if [[ $# -ge 3 ]]; then builds=("$(cd "$3" && pwd)" "${builds[0]}"); fi
keys=$(cd "$(dirname "$0")" && pwd)/headless_speed.keys
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The images and sounds of the measured build serve both.
ln -s "${builds[-1]}/image" "$work/image"
ln -s "${builds[-1]}/audio" "$work/audio"
cd "$work"

median() {
  sort -g | awk '{ r[NR] = $1 } END { print (NR % 2) ? r[(NR + 1) / 2] : (r[NR / 2] + r[NR / 2 + 1]) / 2 }'
}

TIMEFORMAT='%3R %3U %3S'  # wall, user and system seconds of the timed command
declare -A wall_ratios cpu_ratios
for ((i = 1; i <= runs; i++)); do
  for build in "${builds[@]}"; do
    rm -f quorvax_score.dat sounds.log
    if ! { time "$build/quorvax-headless" --seed 1 --keys "$keys" --sound-log sounds.log 2>driver.err; } 2>time.txt; then
      echo "$build: the scripted game did not end with status 0:" >&2
      cat driver.err >&2
      exit 1
    fi
    # The last sound is the one of leaving the high-score screen, just before the end.
    virtual_ms=$(tail -n 1 sounds.log | cut -d ' ' -f 1)
    read -r wall_s user_s system_s <time.txt
    line=$(awk -v v="$virtual_ms" -v w="$wall_s" -v u="$user_s" -v s="$system_s" 'BEGIN {
      printf "%.0f %.1f %.0f %.1f", w * 1000, v / (w * 1000), (u + s) * 1000, v / ((u + s) * 1000) }')
    read -r wall_ms wall_ratio cpu_ms cpu_ratio <<<"$line"
    echo "$build run $i: ${virtual_ms} ms virtual in ${wall_ms} ms wall (${wall_ratio}x), ${cpu_ms} ms CPU (${cpu_ratio}x)"
    wall_ratios[$build]+="$wall_ratio "
    cpu_ratios[$build]+="$cpu_ratio "
  done
done
for build in "${builds[@]}"; do
  echo "$build median: $(printf '%s\n' ${wall_ratios[$build]} | median)x virtual over wall time" \
       "(target: at least 100x), $(printf '%s\n' ${cpu_ratios[$build]} | median)x over CPU time (target: at least 4000x)"
done

# Page faults cost this machine as much CPU time as the game's instructions: one more
# run of each build counts them (GNU time's minor and major faults).
if [[ -x /usr/bin/time ]]; then
  for build in "${builds[@]}"; do
    rm -f quorvax_score.dat sounds.log
    /usr/bin/time -f '%R %F' -o faults.txt "$build/quorvax-headless" --seed 1 --keys "$keys" \
      --sound-log sounds.log 2>driver.err
    read -r minor major <faults.txt
    echo "$build page faults for the whole game: $minor minor, $major major"
  done
else
  echo "/usr/bin/time is not installed: no page-fault count"
fi

if ! command -v valgrind >/dev/null; then
  echo "valgrind is not installed: no instruction count"
  exit 0
fi
for build in "${builds[@]}"; do
  rm -f quorvax_score.dat sounds.log
  if ! valgrind --tool=callgrind --callgrind-out-file=callgrind.out "$build/quorvax-headless" \
      --seed 1 --keys "$keys" --sound-log sounds.log 2>driver.err; then
    echo "$build: the scripted game did not end with status 0 under callgrind:" >&2
    cat driver.err >&2
    exit 1
  fi
  instructions=$(awk '/^(summary|totals):/ { print $2; exit }' callgrind.out)
  awk -v b="$build" -v i="$instructions" \
    'BEGIN { printf "%s instructions for the whole game: %.1f M (target: at most 100 M)\n", b, i / 1e6 }'
done
