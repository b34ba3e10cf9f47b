#!/usr/bin/env bash
# Fuzzes every harness for a fixed time: bash fuzz/run.sh BUILD-FOLDER SECONDS
# The harnesses come from a QUORVAX_FUZZ build (target fuzzers). New inputs go to
# BUILD-FOLDER/found/NAME, never into the committed corpus; a crash is saved in
# BUILD-FOLDER/crashes and fails the run. Prints executions per second and coverage.
set -euo pipefail
cd "$(dirname "$0")/.."
# Absolute paths: the harnesses work in a scratch folder of their own.
build=$(realpath "$1")
corpus=$(realpath fuzz/corpus)
seconds=$2
harnesses=(bmp wav sound_command score key_script options journal settings)
failed=0
for name in "${harnesses[@]}"; do
  mkdir -p "$build/found/$name" "$build/crashes"
  log="$build/fuzz_$name.log"
  if ! "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -print_final_stats=1 -rss_limit_mb=1024 \
       -artifact_prefix="$build/crashes/$name-" "$build/found/$name" "$corpus/$name" >"$log" 2>&1; then
    failed=1
    echo "fuzz $name: FAILED (see $log)"
    grep -m 5 -E "ERROR|property broken|SUMMARY" "$log" || true
  fi
  runs=$(grep -oP 'stat::number_of_executed_units:\s*\K\d+' "$log" || echo 0)
  speed=$(grep -oP 'stat::average_exec_per_sec:\s*\K\d+' "$log" || echo 0)
  cov=$(grep -oP '#\d+\s+DONE\s+cov: \K\d+' "$log" || grep -oP 'cov: \K\d+' "$log" | tail -1 || echo "?")
  ft=$(grep -oP '#\d+\s+DONE\s+cov: \d+ ft: \K\d+' "$log" || echo "?")
  echo "fuzz $name: ${runs} runs, ${speed} exec/s, coverage ${cov} edges, ${ft} features"
done
exit "$failed"
