#!/usr/bin/env bash
# Validates the desktop entry and the AppStream data. Fails on any message
# of desktop-file-validate, and on any AppStream hint (pedantic included)
# that packaging/NOTES.md does not name.
set -euo pipefail
cd "$(dirname "$0")/.."
fail=0

if ! out=$(desktop-file-validate packaging/org.example.Kalvaro.desktop 2>&1) || [[ -n "$out" ]]; then
  echo "$out"; fail=1
fi

# Tags named in the notes, one per bullet: - `tag` (...)
mapfile -t allowed < <(sed -n 's/^- `\([a-z0-9-]*\)`.*/\1/p' packaging/NOTES.md)
out=$(appstreamcli validate --pedantic --no-net packaging/org.example.Kalvaro.metainfo.xml 2>&1) || fail=1
echo "$out"
while read -r severity _ tag _; do
  [[ "$severity" =~ ^[EWIP]:$ ]] || continue
  if [[ " ${allowed[*]} " != *" $tag "* ]]; then echo "not in packaging/NOTES.md: $tag"; fail=1; fi
done <<<"$out"
exit $fail
