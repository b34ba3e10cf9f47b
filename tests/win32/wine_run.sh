#!/usr/bin/env bash
# wine_run.sh PREFIX PROGRAM [ARGUMENTS...]
# Runs a Windows program under Wine: the cross build's emulator for CTest and test
# discovery. The Wine prefix PREFIX (in the build folder) is made once, by the first
# run that finds it missing; Wine's own messages are kept out of the tests' output.
set -euo pipefail
prefix=$1
shift
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# Made once; then one Wine server for a whole test run, with Wine's own background
# programs started apart from any test. By default the server quits 3 s after its last
# program ends (a program starting just then loses its connection), and background
# programs started by a test would hold its output open until they quit.
mkdir -p "$(dirname "$prefix")"
# Now and then Wine fails to start while it makes a prefix (wineboot ends with status
# 53, its kernel32 not loaded) or boots one: the server is stopped, a prefix left half
# made is removed, and it is tried again.
stop_wine() { wineserver -k </dev/null >/dev/null 2>&1 9>&- || true; }
start_wine() {
  if [ ! -f "$prefix/system.reg" ]; then
    if ! { wineboot -i >/dev/null 2>&1 9>&- && wineserver -w; }; then
      stop_wine
      rm -rf "$prefix"
      return 1
    fi
  fi
  # What stays running must not hold the lock (9) or the test's output.
  if wineserver -p60 </dev/null >/dev/null 2>&1 9>&-; then
    wine wineboot </dev/null >/dev/null 2>&1 9>&- || { stop_wine; return 1; }
  fi
}
(
  flock 9
  for attempt in 1 2 3; do
    start_wine && exit 0
    echo "wine_run.sh: starting Wine in $prefix failed (attempt $attempt of 3)" >&2
    sleep 1
  done
  exit 1
) 9>"$prefix.lock"
# Listing a program's tests is a pure query, asked while the build goes on: a Wine server
# quitting at the moment it is asked (its 60 s after the last program) fails it with no
# output now and then. Only the listing is asked again; a test is run exactly once.
if [[ " $* " == *" --gtest_list_tests "* ]]; then
  for attempt in 1 2 3; do
    if listing=$(wine "$@"); then
      printf '%s\n' "$listing"
      exit 0
    fi
    echo "wine_run.sh: listing the tests of $1 failed (attempt $attempt of 3)" >&2
    sleep 1
  done
  exit 1
fi
# A test program always prints a line first (GoogleTest's main does). Now and then Wine
# fails to start one and it ends at once with nothing printed, its test never run: only
# then it is run again. Its output goes through a file, so that a Wine background
# program that inherited it cannot keep the test waiting.
if [[ " $* " == *" --gtest_filter="* ]]; then
  output=$(mktemp)
  trap 'rm -f "$output"' EXIT
  for attempt in 1 2 3; do
    status=0
    wine "$@" >"$output" 2>&1 || status=$?
    if [ "$status" -eq 0 ] || [ -s "$output" ]; then
      cat "$output"
      exit "$status"
    fi
    echo "wine_run.sh: $1 ended with status $status before printing anything (attempt $attempt of 3)" >&2
    sleep 1
  done
  exit "$status"
fi
exec wine "$@"
