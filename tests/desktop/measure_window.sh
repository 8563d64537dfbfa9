#!/usr/bin/env bash
# Measures the windowed app (DISPLAY must name an X server, see with_xvfb.sh): the time to the
# first frame, CPU use over ten idle seconds on the main menu and on the rest countdown, and
# the peak memory. Usage: with_xvfb.sh measure_window.sh KORVANA
set -euo pipefail
source "$(dirname "$0")/wait_for_window.sh"
korvana=$1
work=$(mktemp -d)
trap 'kill "$app" 2>/dev/null || true; rm -rf "$work"' EXIT

launched=$(date +%s%N)
SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} "$korvana" --measure --data-dir "$work/data" --settings "$work/none.ini" \
  2>"$work/stderr.txt" &
app=$!
wait_for_window "$app" "$work/stderr.txt"
tap() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep 0.8; }

# CPU seconds of the app so far, from /proc (user + system clock ticks).
cpu_seconds() {
  awk -v hz="$(getconf CLK_TCK)" '{ printf "%.3f", ($14 + $15) / hz }' "/proc/$app/stat"
}
# Percent of one core used over ten seconds from now.
idle_cpu() {
  local before after
  before=$(cpu_seconds)
  sleep 10
  after=$(cpu_seconds)
  awk -v a="$before" -v b="$after" 'BEGIN { printf "%.2f", (b - a) * 10 }'
}

sleep 3.5
tap 320 860                       # close the stand-in interstitial
sleep 1
menu=$(idle_cpu)
tap 320 550                       # Training: the fitness question
xdotool key --window "$window" Return
sleep 0.8
tap 320 750                       # Start Today
tap 320 850                       # Done: the rest countdown
rest=$(idle_cpu)
kill -TERM "$app"
wait "$app"
first=$(sed -n 's/^korvana: first frame after .* ms, at \([0-9]*\) ns$/\1/p' "$work/stderr.txt")
first=$(( (first - launched) / 1000000 ))
peak=$(sed -n 's/^korvana: cpu time .*, peak memory \([0-9]*\) kB$/\1/p' "$work/stderr.txt")
echo "first frame: ${first} ms after the launch"
echo "idle CPU on the main menu: ${menu} % of one core"
echo "idle CPU on the rest countdown: ${rest} % of one core"
echo "peak memory: $((peak / 1024)) MB"
