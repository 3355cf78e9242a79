#!/usr/bin/env bash
# gfxdemo -surface writes the card from a display of each depth, draws the
# rasteriser's panel at each (a blue square of the rotated checker differs from
# the band beside it), also through the render devices, and refuses depths it has
# no display for.
set -euo pipefail
gfxdemo=$1
# Headless, as every test runs; a real display would bring its GL driver into the sanitizer runs.
export KIVO_DEBUG_OUTPUT=${KIVO_DEBUG_OUTPUT:-1}
source "$(dirname "$0")/../../tests/support/headless-env.sh"
for depth in 32 16 15; do
    "$gfxdemo" -surface -depth=$depth -probe=620,281 -probe=640,281 "$work/card$depth.png" >"$work/log$depth"
    grep -q "card$depth.png: 800x600, checksum" "$work/log$depth"
    [[ -s "$work/card$depth.png" ]] || { echo "no card at depth $depth"; exit 1; }
    checker=$(sed -n 's/^probe 620,281: //p' "$work/log$depth")
    band=$(sed -n 's/^probe 640,281: //p' "$work/log$depth")
    [[ -n $checker && $checker != "$band" ]] || { echo "depth $depth: no triangle panel ($checker, $band)"; exit 1; }
done
cmp -s "$work/card32.png" "$work/card16.png" && { echo "16-bit card equals the 32-bit one"; exit 1; }
# Through the SDL render device (the test refuses it headless; -3d=force draws
# anyway), and through the recording device, whose log shows the card's quads.
export XDG_CONFIG_HOME=$work/config
"$gfxdemo" -surface -3d=force -probe=620,281 -probe=640,281 "$work/card3d.png" >"$work/log3d"
checker=$(sed -n 's/^probe 620,281: //p' "$work/log3d")
band=$(sed -n 's/^probe 640,281: //p' "$work/log3d")
[[ -n $checker && $checker != "$band" ]] || { echo "3-D: no triangle panel ($checker, $band)"; exit 1; }
"$gfxdemo" -surface -3d=record "$work/calls.txt" "$work/cardrec.png" >/dev/null
grep -q "^DrawPrimitive 5 452 4 0 (-0.5 -0.5 " "$work/calls.txt" || { echo "no quads in the call log"; exit 1; }
status=0
"$gfxdemo" -surface -depth=24 "$work/x.png" >/dev/null 2>&1 || status=$?
[[ $status -eq 2 ]] || { echo "depth 24: status $status"; exit 1; }
echo "gfxdemo surface smoke test passed"
