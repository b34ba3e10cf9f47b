#!/usr/bin/env bash
# Makes the Debian package, installs it with apt as a player would (run as root, on a
# machine where it may be installed), and starts the installed game (/usr/games/quorvax:
# root's PATH leaves out /usr/games) from another
# folder: --version, then a start without a display, which must get past the
# pictures, sounds and score file (made in HOME's data folder) and stop only for want
# of a display.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/setup.sh package
package=$(ls build/package/quorvax_*.deb)
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "./$package"

elsewhere=$(mktemp -d)
cd "$elsewhere"
/usr/games/quorvax --version
status=0
env -u DISPLAY -u WAYLAND_DISPLAY HOME="$elsewhere" SDL_AUDIODRIVER=dummy /usr/games/quorvax 2>err || status=$?
grep -v XDG_RUNTIME_DIR err >&2 || true
[ "$status" = 1 ] && grep -q '^quorvax: cannot open the display' err ||
  { echo "FAIL: the installed game did not reach the display (status $status)"; exit 1; }
[ "$(od -An -c "$elsewhere/.local/share/quorvax/quorvax_score.dat" | tr -d ' ')" = '0\r\n' ] ||
  { echo "FAIL: no score file in the player's data folder"; exit 1; }
echo "PASS: $package installs, and quorvax starts from $elsewhere"
