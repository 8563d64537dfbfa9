#!/bin/sh
# Checks and compiles one catalogue: msgfmt --check PO -o MO. The screens break lines with CR LF,
# which gettext's tools warn about for every such text; those warnings are left out of what it
# says, its errors are not.
# Usage: scripts/compile-catalogue.sh MSGFMT PO MO
set -eu
msgfmt=$1 po=$2 mo=$3
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
"$msgfmt" --check -o "$mo" "$po" 2>"$log" || status=$?
grep -v "should not contain the '.r' escape sequence" "$log" >&2 || true
exit "$status"
