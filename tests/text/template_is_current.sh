#!/bin/sh
# po/korvana.pot equals a fresh extraction of the marked texts (its creation date aside): a
# text added, changed or removed in the code without scripts/update-pot.sh fails here.
set -eu
root=$1
fresh=$(mktemp)
trap 'rm -f "$fresh"' EXIT
"$root/scripts/update-pot.sh" "$fresh"
if ! diff -u -I '^"POT-Creation-Date:' "$root/po/korvana.pot" "$fresh"; then
  echo "po/korvana.pot is not what the sources mark: run scripts/update-pot.sh" >&2
  exit 1
fi
