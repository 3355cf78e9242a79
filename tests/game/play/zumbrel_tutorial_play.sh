#!/usr/bin/env bash
# Plays the first story level's tutorial to its end from a committed script,
# headless: every one of its 19 windows opens, the level clock stands still
# until the last has closed and then runs, both of the tutorial's guests are
# served, and the player's profile records the tutorial as done (not skipped).
set -euo pipefail
program=$1
root=$2
script=$3
frames=12800
source "$(dirname "$0")/../../support/headless-env.sh"
user_folders "$work"

"$program" -changedir="$root" -windowed -fast -level=1 -mode=story -frames=$frames -script="$script" \
  >"$work/out.txt" 2>"$work/err.txt"
line=$(grep -E '^result=' "$work/out.txt") || { echo "no result line"; cat "$work/out.txt"; exit 1; }
echo "$line"
value() { echo "$line" | grep -oE "(^| )$1=[0-9-]+" | cut -d= -f2; }

# A window that is not finished reports itself once when it reaches the stage.
windows=$(grep -c 'Bonus Window Init 8' "$work/err.txt" || true)
[ "$windows" = 19 ] || { echo "$windows tutorial windows opened, not 19"; exit 1; }
# The last OK is pressed at update 12400: the clock runs from then on, not before.
clock=$(value clock)
[ "$clock" -gt 0 ] || { echo "the clock does not run after the tutorial"; exit 1; }
[ "$clock" -lt 1500 ] || { echo "the clock ran during the tutorial: $clock"; exit 1; }
[ "$(value served)" -ge 2 ] || { echo "the tutorial's two guests were not both served"; exit 1; }
profile=$(ls "$work"/data/*/*/zumbrel.xml)
grep -qE 'GAME_Tutor_enabled_1[^>]*"1"' "$profile" || { echo "no finished tutorial in the profile:"; cat "$profile"; exit 1; }
! grep -qE 'Tutorial_Skip[^>]*"1"' "$profile" || { echo "the played tutorial counts as skipped"; exit 1; }
echo "zumbrel tutorial play: ok"
