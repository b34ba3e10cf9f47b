#!/usr/bin/env bash
# Fuzzes every harness for a fixed time: bash fuzz/run.sh BUILD-FOLDER SECONDS
# The harnesses come from a QUORVAX_FUZZ build (target fuzzers). New inputs go to
# BUILD-FOLDER/found/NAME, never into the committed corpus; a crash is saved in
# BUILD-FOLDER/crashes and fails the run. Prints executions per second and coverage.
# Each harness is single-threaded, so as many run side by side as there are cores.
set -euo pipefail
cd "$(dirname "$0")/.."
# Absolute paths: the harnesses work in a scratch folder of their own.
build=$(realpath "$1")
corpus=$(realpath fuzz/corpus)
seconds=$2
harnesses=(bmp wav sound_command score key_script options journal settings board_intake)

# fuzz_one NAME: fuzzes one harness, writes its report line to fuzz_NAME.summary, and
# fails when the harness found a fault.
fuzz_one() {
  local name=$1 log="$build/fuzz_$1.log" summary="$build/fuzz_$1.summary" status=0
  mkdir -p "$build/found/$name" "$build/crashes"
  if ! "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -print_final_stats=1 -rss_limit_mb=1024 \
       -artifact_prefix="$build/crashes/$name-" "$build/found/$name" "$corpus/$name" >"$log" 2>&1; then
    status=1
    { echo "fuzz $name: FAILED (see $log)"; grep -m 5 -E "ERROR|property broken|SUMMARY" "$log" || true; } >"$summary"
  else
    : >"$summary"
  fi
  local runs speed cov ft
  runs=$(grep -oP 'stat::number_of_executed_units:\s*\K\d+' "$log" || echo 0)
  speed=$(grep -oP 'stat::average_exec_per_sec:\s*\K\d+' "$log" || echo 0)
  cov=$(grep -oP '#\d+\s+DONE\s+cov: \K\d+' "$log" || grep -oP 'cov: \K\d+' "$log" | tail -1 || echo "?")
  ft=$(grep -oP '#\d+\s+DONE\s+cov: \d+ ft: \K\d+' "$log" || echo "?")
  echo "fuzz $name: ${runs} runs, ${speed} exec/s, coverage ${cov} edges, ${ft} features" >>"$summary"
  return "$status"
}

failed=0
running=()
for name in "${harnesses[@]}"; do
  fuzz_one "$name" &
  running+=($!)
  if [ "${#running[@]}" -ge "$(nproc)" ]; then
    wait "${running[0]}" || failed=1
    running=("${running[@]:1}")
  fi
done
for pid in "${running[@]}"; do
  wait "$pid" || failed=1
done
for name in "${harnesses[@]}"; do
  cat "$build/fuzz_$name.summary"
done
exit "$failed"
