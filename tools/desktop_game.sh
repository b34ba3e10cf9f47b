# Sourced by the desktop measurements (tools/idle_cpu.sh, tools/key_latency.sh), run
# inside an X server: starts the build's quorvax from a scratch folder and drives it.
#   start_game BUILD [full]  sets game_pid and game_window once the menu is up; with
#                      full, the game starts full screen (its settings file says so)
#   start_play         takes the menu's first choice and waits out the READY! wait
#   cpu_ticks [PID]    user + system clock ticks the game (or PID) has used so far
#   cpu_ns [PID]       nanoseconds its live threads have spent on a CPU so far (exact,
#                      where the ticks are sampled)
#   cpu_slices [PID]   times its live threads have been put on a CPU so far (wake-ups)
#   show_notice        presses the volume keys (down, then up) and waits until the
#                      notice they put up has gone
#   peak_kb            the game's peak resident memory (VmHWM) in kB

start_game() {
  game_build=$(readlink -f "$1")
  scratch=$(mktemp -d)
  ln -s "$game_build/image" "$scratch/image"
  ln -s "$game_build/audio" "$scratch/audio"
  mkdir -p "$scratch/config/quorvax"
  if [ "${2:-}" = full ]; then
    printf '[display]\nfullscreen = true\n' >"$scratch/config/quorvax/settings.toml"
  fi
  (cd "$scratch" && exec env SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$scratch/config" \
     XDG_DATA_HOME="$scratch/data" "$game_build/quorvax") >/dev/null 2>&1 &
  game_pid=$!
  trap 'kill "$game_pid" 2>/dev/null; rm -rf "$scratch"' EXIT
  game_window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Quorvax$' | head -n 1)
  sleep 1
}

start_play() {
  xdotool windowfocus --sync "$game_window" 2>/dev/null || true
  xdotool key --clearmodifiers Return
  sleep 2.5
}

show_notice() {
  xdotool key --clearmodifiers minus plus
  sleep 2.5
}

cpu_ticks() {
  awk '{ print $14 + $15 }' "/proc/${1:-$game_pid}/stat"
}

cpu_ns() {
  cat /proc/"${1:-$game_pid}"/task/*/schedstat 2>/dev/null | awk '{ ns += $1 } END { printf "%d", ns }'
}

cpu_slices() {
  cat /proc/"${1:-$game_pid}"/task/*/schedstat 2>/dev/null | awk '{ n += $3 } END { printf "%d", n }'
}

peak_kb() {
  awk '/^VmHWM:/ { print $2 }' "/proc/$game_pid/status"
}

median() {
  sort -g | awk '{ r[NR] = $1 } END { print (NR % 2) ? r[(NR + 1) / 2] : (r[NR / 2] + r[NR / 2 + 1]) / 2 }'
}
