#!/usr/bin/env bash
# No training day lost at quit, in the real window (DISPLAY must name an X server, see
# with_xvfb.sh): the data folder has a plain file in its place, so the strip shows from the start
# and the fitness question's answer cannot be saved; the file goes, and the app is quit at once,
# long before its 10 s retry, in each way a desktop quits it: SIGTERM, SIGINT, Ctrl+Q and the
# window's close button. The answer must be on the disk afterwards, and the quit quick.
# Usage: quit_saves.sh KORVANA CLOSE_WINDOW
set -euo pipefail
source "$(dirname "$0")/wait_for_window.sh"
korvana=$1
close_window=$2
work=$(mktemp -d)
trap 'kill "$app" 2>/dev/null || true; rm -rf "$work"' EXIT
export ASAN_OPTIONS=${ASAN_OPTIONS:-}:detect_leaks=0  # the system's X and D-Bus libraries
app=""

tap() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep 1.2; }

for way in TERM INT ctrl+q close; do
  data="$work/$way"
  echo "a plain file where the data folder should be" > "$data"
  # Started with SIGINT and SIGTERM as they are by default: a script's background job ignores
  # SIGINT otherwise.
  SDL_AUDIODRIVER=dummy env --default-signal=INT,TERM "$korvana" --data-dir "$data" --settings "$work/none.ini" \
    2>>"$work/stderr.txt" &
  app=$!
  wait_for_window "$app" "$work/stderr.txt"
  sleep 5
  tap 320 860                                  # closes the stand-in interstitial
  tap 320 550                                  # Training: the fitness question
  xdotool key --window "$window" 1 0 Return; sleep 1.5
  rm "$data"                                   # the disk is fine again
  started=$(date +%s%N)
  case "$way" in
    TERM | INT) kill -"$way" "$app" ;;
    ctrl+q) xdotool key --window "$window" ctrl+q ;;
    close) "$close_window" "$window" ;;
  esac
  wait "$app" || { echo "$way: the app did not exit cleanly" >&2; cat "$work/stderr.txt" >&2; exit 1; }
  took=$(( ($(date +%s%N) - started) / 1000000 ))
  grep -q '^\[save1\]' "$data/savedata.ini" 2>/dev/null ||
    { echo "$way: the answer was lost at quit" >&2; exit 1; }
  (( took < 3000 )) || { echo "$way: the quit took $took ms" >&2; exit 1; }
  echo "$way: saved at quit, in $took ms"
done
