#!/bin/sh
# Makes the pseudo-language's catalogue from the template: English copied in (msginit), then
# accented, lengthened and bracketed (msgfilter with scripts/pseudo_translate.py). The CR LF
# warnings of gettext's tools are left out of what they say.
# Usage: scripts/pseudo-catalogue.sh POT OUT.po
set -eu
pot=$1 out=$2
here=$(cd "$(dirname "$0")" && pwd)
log=$(mktemp)
english=$(mktemp)
trap 'rm -f "$log" "$english"' EXIT
status=0
{ msginit --no-translator --locale=en_US --input="$pot" --output-file="$english" &&
  msgfilter --keep-header -i "$english" -o "$out" python3 "$here/pseudo_translate.py"; } 2>"$log" || status=$?
grep -v -e "should not contain the '.r' escape sequence" -e '^Created ' "$log" >&2 || true
exit "$status"
