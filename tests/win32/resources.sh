#!/usr/bin/env bash
# The Windows executables' resources, as objdump reads them: an icon (with its group),
# version information and a manifest at the top of the resource tree; and in a Release
# build no debug sections.
# Usage: resources.sh OBJDUMP BUILD-TYPE EXE...
set -euo pipefail
objdump=$1
build_type=$2
shift 2
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Resource type ids: 3 icon, 14 icon group, 16 version, 24 manifest.
for exe in "$@"; do
  types=$("$objdump" -p "$exe" | sed -n '/The .rsrc Resource Directory section/,$p' |
          sed -n 's/^[0-9a-f]\{3\}   Entry: ID: 0x0*\([0-9a-f]*\),.*/\1/p' | tr '\n' ' ')
  [ "$types" = "3 e 10 18 " ] || fail "$(basename "$exe"): resource types '$types', not icon, group, version, manifest"
  strings -a "$exe" | grep "<dpiAwareness.*>PerMonitorV2" >/dev/null || fail "$(basename "$exe"): the manifest asks for no per-monitor DPI awareness"
  if [ "$build_type" = Release ]; then
    debug=$("$objdump" -h "$exe" | awk '$2 ~ /^\.debug/ {print $2}' | tr '\n' ' ')
    [ -z "$debug" ] || fail "$(basename "$exe"): debug sections $debug"
  fi
done
[ "$failures" = 0 ] && echo "PASS: icon, version information and manifest in $# executables; no debug sections"
