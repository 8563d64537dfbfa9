#!/usr/bin/env bash
# Installs the Debian packages of the named lists (scripts/deps/NAME.txt) that are not installed
# yet; with no names, those of every list. --dry-run prints the request instead of making it.
# Usage: install-deps.sh [--dry-run] [LIST...]   e.g. install-deps.sh core desktop
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
dry_run=false
if [[ "${1:-}" == "--dry-run" ]]; then
  dry_run=true
  shift
fi
lists=()
if [[ $# -eq 0 ]]; then
  lists=("$here"/deps/*.txt)
else
  for name in "$@"; do
    [[ -f "$here/deps/$name.txt" ]] || { echo "install-deps: no package list named '$name'" >&2; exit 2; }
    lists+=("$here/deps/$name.txt")
  done
fi
missing=()
for list in "${lists[@]}"; do
  while read -r pkg _; do
    [[ -z "$pkg" || "$pkg" == \#* ]] && continue
    [[ " ${missing[*]} " == *" $pkg "* ]] && continue
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
  done <"$list"
done
[[ ${#missing[@]} -eq 0 ]] && exit 0
if $dry_run; then
  echo "Would install: ${missing[*]}"
  exit 0
fi
echo "Installing: ${missing[*]}"
sudo=""
[[ $(id -u) -ne 0 ]] && sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
