#!/usr/bin/env bash
# Starts the real app in a window (DISPLAY must name an X server, see with_xvfb.sh) and clicks
# through it with real pointer events, then checks what the app did: the address it opened and,
# where the training screens exist, the save file after a training day whose window was closed
# during set 2 and opened again to finish it.
# Usage: click_through.sh KORVANA
set -euo pipefail
source "$(dirname "$0")/wait_for_window.sh"
korvana=$1
work=$(mktemp -d)
trap 'kill "$app" 2>/dev/null || true; rm -rf "$work"' EXIT

# Stand-ins for the desktop's opener and notification service, recording their arguments.
mkdir -p "$work/bin"
for tool in xdg-open notify-send; do
  printf '#!/bin/sh\nprintf "%%s\\n" "$@" >> "%s/%s.txt"\n' "$work" "$tool" > "$work/bin/$tool"
  chmod +x "$work/bin/$tool"
done

# The window path loads the system's X, GL and D-Bus libraries, whose one-off allocations the
# leak checker would report; the unit and screenshot tests cover the app's own memory.
export ASAN_OPTIONS=${ASAN_OPTIONS:-}:detect_leaks=0
# A tap at canvas point (x, y), then time for the next screen's 15-frame input lock, with room
# for a slow sanitizer build. While the window shows the canvas at scale 1, canvas points are
# window points.
scale=1 left=0 top=0
tap() {
  xdotool mousemove --window "$window" \
    "$(awk -v v="$1" -v s="$scale" -v o="$left" 'BEGIN { printf "%d", o + v * s }')" \
    "$(awk -v v="$2" -v s="$scale" -v o="$top" 'BEGIN { printf "%d", o + v * s }')" click 1
  sleep 1.2
}
type_keys() {
  xdotool key --window "$window" "$@"
  sleep 1.2
}

# Starts the app and waits for its window; the stand-in interstitial ad, which loads for three
# seconds and then covers the screen until closed, is closed.
launch() {
  PATH="$work/bin:$PATH" SDL_AUDIODRIVER=dummy "$korvana" --data-dir "$work/data" \
    --settings "$work/none.ini" 2>>"$work/stderr.txt" &
  app=$!
  wait_for_window "$app" "$work/stderr.txt"
  eval "$(xdotool getwindowgeometry --shell "$window")"
  [[ "$WIDTH" == 640 && "$HEIGHT" == 960 ]] || { echo "window is ${WIDTH}x${HEIGHT}" >&2; exit 1; }
  sleep 5
  tap 320 860
}

# Closes the window with Ctrl+Q, as its close button does, and waits for the app to end.
close_window() {
  type_keys ctrl+q
  for _ in $(seq 50); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$app" 2>/dev/null && { echo "Ctrl+Q did not close the window" >&2; exit 1; }
  wait "$app" || { cat "$work/stderr.txt" >&2; echo "the app did not exit cleanly" >&2; exit 1; }
}

launch

has_training_screens() {
  printf 'frames 16\ntap 320 550\n' | "$korvana" --headless --data-dir "$work/probe" | grep -q 'create training_control'
}

if has_training_screens; then
  tap 320 550                        # Training: the fitness question opens
  type_keys BackSpace BackSpace 1 4  # 14 push-ups, typed: Normal difficulty
  type_keys Return
  tap 320 750                        # Start Today
  tap 320 750                        # Tutorial: the guide of set 1
  tap 320 850                        # Done: back to set 1
  tap 320 850                        # Done set 1: rest
  tap 320 850                        # Continue: set 2
  close_window                       # closed in the middle of the day
  launch                             # opened again the same day: the day goes on
  tap 320 550                        # Training: the overview names the next set
  # The sets of the day, from the overview the headless app draws from a copy of the save.
  cp -r "$work/data" "$work/copy"
  overview=$(printf 'frames 16\ntap 320 550\nscreen\n' |
    "$korvana" --headless --data-dir "$work/copy" --settings "$work/none.ini")
  grep -q "\"Next: set 2 of 3, " <<<"$overview" || { echo "set 2 is not next" >&2; cat "$work/copy/savedata.ini" >&2; exit 1; }
  day=$(grep -oE '"[0-9]+x"' <<<"$overview" | tr -dc '0-9\n' | paste -sd+ | bc)
  tap 320 750                        # Start Today: set 2
  tap 320 850                        # Done set 2: rest
  tap 320 850                        # Continue: set 3
  tap 320 850                        # Done set 3: feedback
  tap 320 750                        # Just Right: day done
  tap 320 850                        # Continue: record page 1
  tap 320 170                        # History; the record pages below are reached only through
  xdotool click --window "$window" 5 # its Back: a wheel notch and Page Down scroll its list
  type_keys Next
  tap 320 850                        # Back: record page 1
  tap 320 650                        # Next: page 2
  tap 500 670                        # Next: page 3
  tap 120 670                        # Previous: page 2
  tap 320 750                        # Facebook: the stand-in's sign-in prompt
  type_keys Return                   # Allow; the post follows at the next poll
  sleep 0.5
  type_keys Return                   # OK on the message box
  tap 320 850                        # Continue: main menu
  save="$work/data/savedata.ini"
  [[ -f "$save" ]] || { echo "no save file after a training day" >&2; exit 1; }
  grep -Eq '^Firsttime *= *0' "$save" || { echo "fitness answer not stored" >&2; cat "$save" >&2; exit 1; }
  grep -Eq '^Progress *= *[1-8][1-3]2' "$save" || { echo "typed answer not used" >&2; cat "$save" >&2; exit 1; }
  grep -Eq '^Day *= *1' "$save" || { echo "training day not counted" >&2; cat "$save" >&2; exit 1; }
  # One record, of all three sets, and each set counted once in "Total".
  [[ "$(sed -n '/^\[Dailytotal\]/,/^\[/p' "$save" | grep -cE '^[0-9]+ *=')" == 1 ]] ||
    { echo "not one day record" >&2; cat "$save" >&2; exit 1; }
  grep -Eq "^0 *= *$day\$" "$save" || { echo "the record is not the $day of the day" >&2; cat "$save" >&2; exit 1; }
  grep -Eq "^Total *= *$day\$" "$save" || { echo "Total is not $day" >&2; cat "$save" >&2; exit 1; }
  grep -q 'Time to Workout!' "$work/data/reminders.txt" || { echo "no reminder scheduled" >&2; exit 1; }
  grep -q ' me/feed POST message="I have done a total of ' "$work/data/outbox.txt" ||
    { echo "no post in the outbox" >&2; exit 1; }
else
  tap 320 550                        # Training
  tap 320 850                        # back to the main menu
fi
# A window of another shape shows the canvas scaled down and centred: 400 x 900 shows it at
# 0.625, 150 points below the window's top.
xdotool windowsize --sync "$window" 400 900
sleep 1
scale=0.625 left=0 top=150
tap 320 850                          # More apps: opens the maker's page
kill -0 "$app" 2>/dev/null || { cat "$work/stderr.txt" >&2; echo "the app died" >&2; exit 1; }
[[ "$(cat "$work/xdg-open.txt" 2>/dev/null)" == https://korvana.app/store/more-apps ]] ||
  { echo "More apps did not open its address, once" >&2; exit 1; }

# The keyboard: Shift+Tab puts the focus on the menu's last action, More apps; Return activates it.
type_keys shift+Tab Return
[[ "$(grep -c more-apps "$work/xdg-open.txt")" == 2 ]] ||
  { echo "Shift+Tab and Return did not open More apps" >&2; exit 1; }

close_window
echo "clicked through; the app opened $(tr '\n' ' ' < "$work/xdg-open.txt")"
