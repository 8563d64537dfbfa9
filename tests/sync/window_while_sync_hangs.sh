#!/usr/bin/env bash
# The desktop window of a data folder whose sync hangs on a server that never answers (DISPLAY
# must name an X server, see tests/desktop/with_xvfb.sh): the window keeps drawing its frames
# (the main menu's icon animates) and SIGTERM ends the app once the sync's 2 s of grace are
# over, without waiting longer for the sync. The environment names the device's config folder (XDG_CONFIG_HOME), where the password
# is. Usage: window_while_sync_hangs.sh KORVANA DATA_DIR
set -euo pipefail
source "$(dirname "$0")/../desktop/wait_for_window.sh"
korvana=$1
data=$2
work=$(mktemp -d)
trap 'kill "$app" 2>/dev/null || true; rm -rf "$work"' EXIT
export ASAN_OPTIONS=${ASAN_OPTIONS:-}:detect_leaks=0  # the system's X and D-Bus libraries

SDL_AUDIODRIVER=dummy env --default-signal=TERM "$korvana" --data-dir "$data" \
  2>"$work/stderr.txt" &
app=$!
wait_for_window "$app" "$work/stderr.txt"
sleep 4.5                                        # the stand-in interstitial shows after 3 s
xdotool mousemove --window "$window" 320 860 click 1
sleep 1.5

# Ten looks at the window, a fifth of a second apart: the icon moves between them (a window
# whose frames stopped would look the same each time).
looks=$(for _ in $(seq 10); do xwd -id "$window" -silent | md5sum; sleep 0.2; done | sort -u | wc -l)
(( looks >= 2 )) || { echo "the window drew $looks different frames in 2 s while the sync hung" >&2; exit 1; }

started=$(date +%s%N)
kill -TERM "$app"
wait "$app" || { echo "the app did not exit cleanly" >&2; cat "$work/stderr.txt" >&2; exit 1; }
took=$(( ($(date +%s%N) - started) / 1000000 ))
(( took >= 1900 && took < 3000 )) || { echo "the quit took $took ms, not the sync's 2 s of grace" >&2; exit 1; }
echo "$looks different frames in 2 s; quit in $took ms"
