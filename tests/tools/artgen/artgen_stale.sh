#!/usr/bin/env bash
# artgen, run twice into one folder: a picture the first index listed and the second run
# no longer draws is removed; a file no index ever listed, and every picture drawn, stay.
set -euo pipefail
artgen=$1 settings=$2 description=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$artgen" "$settings" "$work/data" "$work/art.index" "$description"
drawn=$(head -n 1 "$work/art.index" | cut -d' ' -f1)
[ -f "$work/data/$drawn" ] || { echo "FAIL: $drawn was not drawn"; exit 1; }
mkdir -p "$work/data/images"
echo stale > "$work/data/images/renamed_since.png"
echo mine > "$work/data/images/never_listed.png"
echo "images/renamed_since.png 1 1" >> "$work/art.index"
"$artgen" "$settings" "$work/data" "$work/art.index" "$description"
[ ! -e "$work/data/images/renamed_since.png" ] || { echo "FAIL: the dropped picture stayed"; exit 1; }
[ -f "$work/data/images/never_listed.png" ] || { echo "FAIL: a file no index listed was removed"; exit 1; }
[ -f "$work/data/$drawn" ] || { echo "FAIL: $drawn was removed"; exit 1; }
! grep -q renamed_since "$work/art.index" || { echo "FAIL: the new index still lists the dropped picture"; exit 1; }
echo "artgen: stale pictures removed"
