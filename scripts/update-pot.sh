#!/bin/sh
# Extracts every text marked for translation (tr, tr_ctx, tr_n, N_ in the C++ sources and tr in
# the web page's scripts) into the template the catalogues are kept in step with.
# Usage: scripts/update-pot.sh [OUT]   (default po/korvana.pot)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/po/korvana.pot}
cd "$root"
fresh=$(mktemp)
trap 'rm -f "$fresh"' EXIT
files=$(find src backends -name '*.cpp' -o -name '*.h' -o -name '*.js' | LC_ALL=C sort)
# File names without line numbers: the template changes when a text does, not when code moves.
# The screens break lines with CR LF, which xgettext warns about for every such text; those
# warnings, and the one about the empty bug address, are left out of what it says.
xgettext --keyword=tr --keyword=tr_ctx:1c,2 --keyword=tr_n:1,2 --keyword=N_ \
  --from-code=UTF-8 --add-comments=TRANSLATORS: --add-location=file \
  --package-name=Korvana --msgid-bugs-address= --no-wrap \
  -o "$fresh" $files 2>&1 |
  grep -v -e "should not contain the '.r' escape sequence" -e 'msgid-bugs-address' \
    -e 'If you are using a .Makevars' -e 'the MSGID_BUGS_ADDRESS variable' -e 'specify an --msgid-bugs-address' >&2 || true
if [ ! -s "$fresh" ]; then
  echo "update-pot.sh: xgettext wrote no template" >&2
  exit 1
fi
# A template whose texts are unchanged keeps its creation date, so that it stays as committed.
if [ -f "$out" ] && diff -q -I '^"POT-Creation-Date:' "$out" "$fresh" >/dev/null; then
  exit 0
fi
cp "$fresh" "$out"
