#!/usr/bin/env bash
# Starts the real app in a window (DISPLAY must name an X server, see with_xvfb.sh) with a
# reminder falling due while it runs and a notify-send that fails (then one not installed):
# the reminder stays in the schedule, the next start shows it in the app, and OK there takes it
# out. The console stays quiet throughout, the sound library's start-up included.
# Usage: reminder_at_start.sh KORVANA
set -euo pipefail
korvana=$1
work=$(mktemp -d)
trap 'kill "$app" 2>/dev/null || true; rm -rf "$work"' EXIT
export ASAN_OPTIONS=${ASAN_OPTIONS:-}:detect_leaks=0  # the system's X and D-Bus libraries
mkdir -p "$work/failing" "$work/none" "$work/data"
printf '#!/bin/sh\necho "$@" >> "%s/tried.txt"\nexit 1\n' "$work" > "$work/failing/notify-send"
chmod +x "$work/failing/notify-send"

app=""
start() {  # start PATH_FOR_THE_APP: the window, once it is up
  PATH="$1" "$korvana" --data-dir "$work/data" --settings "$work/none.ini" 2>>"$work/stderr.txt" &
  app=$!
  for _ in $(seq 100); do
    window=$(xdotool search --name '^Korvana$' 2>/dev/null | head -1) && [[ -n "$window" ]] && return
    sleep 0.1
  done
  echo "no window appeared" >&2; exit 1
}
stop() { kill -TERM "$app"; wait "$app" || { echo "the app did not exit cleanly" >&2; exit 1; }; }
reminders() { grep -c 'Time to Workout!' "$work/data/reminders.txt" || true; }

for path in "$work/failing" "$work/none"; do
  printf '%s\tTime to Workout!\tYour next training day is here\tdaily_reward\n' \
    "$(date -d '+2 seconds' +%Y-%m-%dT%H:%M:%S)" > "$work/data/reminders.txt"
  start "$path"
  sleep 5                            # due after 2 s; notify-send fails or is missing
  [[ "$(reminders)" == 1 ]] || { echo "the reminder left the schedule unseen ($path)" >&2; exit 1; }
  stop
done
[[ "$(wc -l < "$work/tried.txt")" == 1 ]] || { echo "the failing notify-send was not tried once" >&2; exit 1; }

start "$work/none"                   # the next start shows it in the app
sleep 1.5
[[ "$(reminders)" == 1 ]] || { echo "the reminder went before it was seen" >&2; exit 1; }
xdotool key --window "$window" Return  # OK on the reminder
sleep 1
[[ "$(reminders)" == 0 ]] || { echo "no reminder was shown at the start" >&2; exit 1; }
stop
[[ ! -s "$work/stderr.txt" ]] || { echo "the app wrote to standard error:" >&2; cat "$work/stderr.txt" >&2; exit 1; }
echo "the reminder was kept, and shown at the next start"
