#!/usr/bin/env bash
# Runs a command with DISPLAY set to a fresh Xvfb server on a free display number, and stops
# the server afterwards. Usage: with_xvfb.sh COMMAND [ARG...]
set -euo pipefail

display=""
for n in $(seq 90 140); do
  if [[ ! -e /tmp/.X11-unix/X$n && ! -e /tmp/.X$n-lock ]]; then
    display=$n
    break
  fi
done
[[ -n "$display" ]] || { echo "with_xvfb: no free display number" >&2; exit 1; }

Xvfb ":$display" -screen 0 800x1100x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true' EXIT
for _ in $(seq 100); do
  [[ -e /tmp/.X11-unix/X$display ]] && break
  kill -0 "$xvfb" 2>/dev/null || { echo "with_xvfb: Xvfb did not start" >&2; exit 1; }
  sleep 0.05
done
DISPLAY=":$display" "$@"
