# Shared by the real-window tests (sourced): a private Xvfb session in a temporary
# folder holding copies of the build's image/ and audio/, and waiting for a condition.

# start_in_xvfb SCRIPT GAME BUILD: runs "SCRIPT --inside GAME" under Xvfb (1024x768)
# in a new temporary folder, left in $work and removed when the shell exits.
start_in_xvfb() {
  local script game build
  script=$(readlink -f "$1")
  game=$(readlink -f "$2")
  build=$(readlink -f "$3")
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  cp -r "$build/image" "$build/audio" "$work/"
  cd "$work"
  xvfb-run -a -s "-screen 0 1024x768x24" bash "$script" --inside "$game"
}

# wait_for DESCRIPTION COMMAND...: up to ten seconds for COMMAND to succeed, else
# fail (the sourcing script's) with DESCRIPTION.
wait_for() {
  local what=$1; shift
  for _ in $(seq 50); do "$@" && return 0; sleep 0.2; done
  fail "$what"
}
