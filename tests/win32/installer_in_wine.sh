#!/usr/bin/env bash
# The Windows installer under Wine and Xvfb, as a player would use it: a silent install
# (/S) puts the game in the player's %LOCALAPPDATA%\Programs\Quorvax with its licence,
# a Start-menu shortcut and an Add/Remove Programs entry in HKCU; the installed game,
# started from another folder, prints its version and shows the menu in its window,
# and Escape ends it with status 0; the silent uninstall removes the folder, the
# shortcut and the entry.
# Usage: installer_in_wine.sh SETUP-EXE BUILD-FOLDER WINE-RUNNER PREFIX
set -euo pipefail

key_path='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Quorvax'
if [ "${1:-}" != "--inside" ]; then
  [ -f "$1" ] || { echo "FAIL: no installer at $1 (made by tools/setup.sh windows)"; exit 1; }
  source "$(dirname "$0")/../xvfb_game/window_helpers.sh"
  run_inside_xvfb "$2" "$0" "$(readlink -f "$1")" "${@:3}"
  echo "PASS: the installer installs, the installed game starts, the uninstaller removes it"
  exit 0
fi

setup=$2
runner=("${@:3}")
prefix=${*: -1}
fail() { echo "FAIL: $*"; exit 1; }
source "$(dirname "$0")/../xvfb_game/window_helpers.sh"

user_folder() { ls -d "$prefix"/drive_c/users/*/AppData 2>/dev/null | grep -v /Public/ | head -n 1; }
"${runner[@]}" cmd /c exit >/dev/null 2>&1  # makes the prefix, if it is new
appdata=$(user_folder)
[ -n "$appdata" ] || fail "the Wine prefix has no player's AppData folder"
folder=$appdata/Local/Programs/Quorvax
shortcut=$appdata/Roaming/Microsoft/Windows/Start\ Menu/Programs/Quorvax.lnk
registered() {  # NAME: the value NAME of the Add/Remove Programs entry, if there is one
  "${runner[@]}" reg query "$key_path" /v "$1" 2>/dev/null | tr -d '\r' |
    awk -v name="$1" '$1 == name { $1 = ""; $2 = ""; sub(/^ +/, ""); print }'
}
# What an earlier, failed run left behind.
rm -rf "$folder" "$shortcut"
"${runner[@]}" reg delete "$key_path" /f >/dev/null 2>&1 || true

"${runner[@]}" "$setup" /S || fail "the silent install ended with status $?"
for file in quorvax.exe uninstall.exe LICENSE.txt README.txt image/quorvax.bmp image/blank.bmp audio/fire.wav; do
  [ -s "$folder/$file" ] || fail "not installed: $file"
done
[ -s "$shortcut" ] || fail "no Start-menu shortcut"
[ "$(registered DisplayName)" = Quorvax ] || fail "no Add/Remove Programs entry in HKCU"
[[ "$(registered QuietUninstallString)" == *'uninstall.exe" /S' ]] || fail "no silent uninstall command"

version=$("${runner[@]}" "$folder/quorvax.exe" --version 2>&1 | tr -d '\r')
[ "$version" = "quorvax $(registered DisplayVersion)" ] ||
  fail "the installed game's --version printed '$version'"

# Started, as the shortcut starts it, from a folder without pictures of its own: the
# installed game finds its own beside it.
mkdir -p elsewhere && cd elsewhere
"${runner[@]}" "$folder/quorvax.exe" 2>game.err &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
find_window '^Quorvax$' || fail "the installed game opened no window: $(cat game.err)"
find_client
wait_for "the installed game's menu" menu_shown
key Escape
wait_end "$pid"
[ "$status" = 0 ] || fail "the installed game ended with status $status"

"${runner[@]}" "$folder/uninstall.exe" /S || fail "the silent uninstall ended with status $?"
# The uninstaller runs from a copy of itself, which it starts and leaves to finish.
for _ in $(seq 100); do [ -e "$folder" ] || break; sleep 0.2; done
[ ! -e "$folder" ] || fail "the uninstall left $(cd "$folder" && find . | tr '\n' ' ')"
[ ! -e "$shortcut" ] || fail "the uninstall left the Start-menu shortcut"
[ -z "$(registered DisplayName)" ] || fail "the uninstall left the Add/Remove Programs entry"
