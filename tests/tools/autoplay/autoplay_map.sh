#!/usr/bin/env bash
# A new player finishes story level 1 and stays on the world map (-map): the level is
# recorded as the map's choice, so the profile holds its brand under level 1 and the
# player stands at level 2, as after a level started from the map.
set -euo pipefail
program=$1
root=$2
source "$(dirname "$0")/../../support/headless-env.sh"
user_folders "$work"
"$program" -changedir="$root" -windowed -level=1 -mode=story -fast=1000 -skill=expert -player=walker -map \
  >"$work/run.txt" 2>"$work/run.err"
brand=$(sed -n 's/^result=[GSN] .* brand=\([0-9]*\).*/\1/p' "$work/run.txt")
[ -n "$brand" ] || { echo "level 1 not finished: $(grep '^result=' "$work/run.txt")"; exit 1; }
profile=$(find "$work/data" -name walker.xml | head -n 1)
[ -n "$profile" ] || { echo "no profile written"; exit 1; }
grep -q "<Integer id=\"ServedBran_01\" value=\"$brand\"/>" "$profile" ||
  { echo "level 1's brand $brand is not kept under level 1:"; grep ServedBran "$profile"; exit 1; }
grep -q '<Integer id="Level" value="2"/>' "$profile" || { echo "the player does not stand at level 2"; grep '"Level"' "$profile"; exit 1; }
if grep -q 'ServedBran_-' "$profile"; then echo "a result is kept under no level"; exit 1; fi
echo "level 1: brand $brand kept; the player stands at level 2"
