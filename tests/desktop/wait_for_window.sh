# Sourced by the window tests. wait_for_window PID STDERR_FILE: waits up to 10 s for the window
# of the app running as PID and sets $window to its id; when none appears, or the app ends
# first, it shows what the app wrote on standard error and ends the test with status 1.
wait_for_window() {
  local pid=$1 stderr=$2
  window=""
  for _ in $(seq 100); do
    window=$(xdotool search --name '^Korvana$' 2>/dev/null | head -1) && [[ -n "$window" ]] && return 0
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  cat "$stderr" >&2
  echo "no window appeared" >&2
  exit 1
}
