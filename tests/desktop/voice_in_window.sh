#!/usr/bin/env bash
# Starts the real app in a window (DISPLAY must name an X server, see with_xvfb.sh) on DATA,
# whose save file has the voice coach on, and walks by keyboard to the first set, whose cue the
# app speaks through speech-dispatcher (SPEECHD_ADDRESS names the one the caller started); then
# closes the window. Usage: voice_in_window.sh KORVANA DATA
set -euo pipefail
source "$(dirname "$0")/wait_for_window.sh"
korvana=$1 data=$2
work=$(mktemp -d)
trap 'kill "$app" 2>/dev/null || true; rm -rf "$work"' EXIT
export ASAN_OPTIONS=${ASAN_OPTIONS:-}:detect_leaks=0  # the system's X and GL libraries' allocations
keys() {
  xdotool key --window "$window" "$@"
  sleep 1.2
}
SDL_AUDIODRIVER=dummy "$korvana" --data-dir "$data" --settings "$work/none.ini" 2>>"$work/stderr.txt" &
app=$!
wait_for_window "$app" "$work/stderr.txt"
sleep 5  # the stand-in interstitial covers the screen after three seconds; Escape closes it
keys Escape
keys Tab Return   # Training
keys Tab Return   # Start Today
sleep 1
keys ctrl+q
for _ in $(seq 50); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
wait "$app" || { cat "$work/stderr.txt" >&2; exit 1; }
