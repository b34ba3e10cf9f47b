#!/usr/bin/env bash
# Runs a Windows program under Wine, the cross build's emulator for CTest and test
# discovery. The Wine prefix lives in the build folder (QUORVAX_WINEPREFIX, else the
# working directory's wineprefix/), is made once by the first run that finds it
# missing, and Wine's own messages are kept out of the tests' output.
set -euo pipefail
prefix=${QUORVAX_WINEPREFIX:-$PWD/wineprefix}
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
if [ ! -f "$prefix/system.reg" ]; then
  mkdir -p "$(dirname "$prefix")"
  (
    flock 9
    [ -f "$prefix/system.reg" ] || { wineboot -i >/dev/null 2>&1; wineserver -w; }
  ) 9>"$prefix.lock"
fi
exec wine "$@"
