#!/usr/bin/env bash
# gfxdemo -surface writes the card from a display of each depth, and refuses
# depths it has no display for.
set -euo pipefail
gfxdemo=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for depth in 32 16 15; do
    "$gfxdemo" -surface -depth=$depth "$out/card$depth.png" | grep -q "card$depth.png: 800x600, checksum"
    [[ -s "$out/card$depth.png" ]] || { echo "no card at depth $depth"; exit 1; }
done
cmp -s "$out/card32.png" "$out/card16.png" && { echo "16-bit card equals the 32-bit one"; exit 1; }
status=0
"$gfxdemo" -surface -depth=24 "$out/x.png" >/dev/null 2>&1 || status=$?
[[ $status -eq 2 ]] || { echo "depth 24: status $status"; exit 1; }
echo "gfxdemo surface smoke test passed"
