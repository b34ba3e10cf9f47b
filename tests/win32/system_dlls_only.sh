#!/usr/bin/env bash
# system_dlls_only.sh OBJDUMP EXECUTABLE...
# Fails when an executable imports a DLL that is not part of Windows itself: the zip
# holds no DLL, and Wine brings some (zlib1.dll) that Windows does not, so a run under
# Wine would not show the fault.
set -euo pipefail
objdump=$1
shift
system='^(kernel32|user32|gdi32|winmm|winhttp|msvcrt|advapi32|shell32|ole32|shlwapi)\.dll$'
status=0
for exe in "$@"; do
  while read -r dll; do
    if ! grep -qiE "$system" <<<"$dll"; then
      echo "FAIL: $(basename "$exe") imports $dll, which Windows does not provide"
      status=1
    fi
  done < <("$objdump" -p "$exe" | sed -n 's/^\s*DLL Name: //p')
done
[ $status = 0 ] && echo "PASS: only system DLLs are imported"
exit $status
