#!/usr/bin/env bash
# Reminders on chosen days in the real app's window (DISPLAY must name an X server, see
# with_xvfb.sh): every weekday chosen at the coming minute. The start writes the next two weeks'
# into reminders.txt at that wall-clock time; a start in another time zone keeps the time on the
# clock; after a restart the one due is handed to notify-send at its minute.
# Usage: reminders_on_chosen_days.sh KORVANA
set -euo pipefail
korvana=$1
work=$(mktemp -d)
app=""
trap '[[ -n "$app" ]] && kill "$app" 2>/dev/null || true; rm -rf "$work"' EXIT
export ASAN_OPTIONS=${ASAN_OPTIONS:-}:detect_leaks=0  # the system's X and D-Bus libraries
mkdir -p "$work/bin" "$work/data"
printf '#!/bin/sh\necho "$@" >> "%s/shown.txt"\n' "$work" > "$work/bin/notify-send"
chmod +x "$work/bin/notify-send"

# The coming minute, at least 8 seconds ahead, as the app keeps it: minutes after midnight.
export TZ=Europe/Berlin
at=$(( $(date +%s) + 68 ))
at=$(( at - at % 60 ))
minute=$(( 10#$(date -d "@$at" +%H) * 60 + 10#$(date -d "@$at" +%M) ))
clock=$(date -d "@$at" +%H:%M)
printf '[save1]\nFirsttime=0\nProgress=111\n\n[Reminders]\nMode=1\nDays=127\nTime=%d\n' "$minute" \
  > "$work/data/savedata.ini"

start() {  # the window, once it is up
  PATH="$work/bin:$PATH" "$korvana" --data-dir "$work/data" --settings "$work/none.ini" 2>>"$work/stderr.txt" &
  app=$!
  for _ in $(seq 100); do
    xdotool search --name '^Korvana$' >/dev/null 2>&1 && { sleep 1; return; }
    sleep 0.1
  done
  echo "no window appeared" >&2; exit 1
}
stop() { kill -TERM "$app"; wait "$app" || { echo "the app did not exit cleanly" >&2; exit 1; }; app=""; }
# The schedule's reminders: two weeks' (13 when the coming minute is after midnight), every
# one at the chosen wall-clock time.
check_schedule() {
  local lines
  lines=$(grep -c $'\tTime to Workout!\t' "$work/data/reminders.txt" || true)
  [[ "$lines" == 14 || "$lines" == 13 ]] || { echo "$1: $lines reminders, not two weeks'" >&2; cat "$work/data/reminders.txt" >&2; exit 1; }
  if grep $'\tTime to Workout!\t' "$work/data/reminders.txt" | grep -v "T$clock:00"$'\t' >&2; then
    echo "$1: reminders at another time than $clock" >&2; exit 1
  fi
}

start
stop
check_schedule "the first start"
TZ=America/New_York start           # another time zone: the same time on the clock
stop
check_schedule "a start in New York"
start                                # after a restart, the one due reaches notify-send
sleep $(( at - $(date +%s) + 4 ))
stop
grep -q "Time to Workout!" "$work/shown.txt" 2>/dev/null || { echo "no reminder was shown at $clock" >&2; exit 1; }
[[ ! -s "$work/stderr.txt" ]] || { echo "the app wrote to standard error:" >&2; cat "$work/stderr.txt" >&2; exit 1; }
echo "the chosen days' reminders kept their wall-clock time and reached notify-send at $clock"
