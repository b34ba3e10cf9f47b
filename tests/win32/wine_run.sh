#!/usr/bin/env bash
# wine_run.sh PREFIX PROGRAM [ARGUMENTS...]
# Runs a Windows program under Wine: the cross build's emulator for CTest and test
# discovery. The Wine prefix PREFIX (in the build folder) is made once, by the first
# run that finds it missing; Wine's own messages are kept out of the tests' output.
set -euo pipefail
prefix=$1
shift
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d;winealsa.drv=d"
if [ ! -f "$prefix/system.reg" ]; then
  mkdir -p "$(dirname "$prefix")"
  (
    flock 9
    [ -f "$prefix/system.reg" ] || { wineboot -i >/dev/null 2>&1; wineserver -w; }
  ) 9>"$prefix.lock"
fi
# One Wine server for a whole test run: by default it quits 3 s after its last program
# ends, and a program that starts just then loses its connection.
wineserver -p60 2>/dev/null || true
exec wine "$@"
