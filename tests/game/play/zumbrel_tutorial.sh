#!/usr/bin/env bash
# Plays the first story level's tutorial headless with the built data set: its
# windows hold the level clock and go on with their OK button; ticking the skip
# box and pressing OK ends it, records it in the player's profile and lets the
# clock run.
set -euo pipefail
program=$1
root=$2
source "$(dirname "$0")/../../support/headless-env.sh"
user_folders "$work"

run() { "$program" -changedir="$root" -windowed -fast -level=1 -mode=story "$@" >"$work/out.txt" 2>"$work/err.txt"; }
clock() {
  grep -oE '^result=. clock=[0-9]+' "$work/out.txt" | cut -d= -f3 || { echo "no result line"; cat "$work/out.txt"; exit 1; }
}

# The first window, at (200, 280), closes itself once the first guest has reached the
# counter. The second sits at (400, 290): its OK button at (514, 412) and 73 x 39, its
# skip box on the panel at (652, 476), 20 x 20. The third at (100, 50), its OK at (214, 172).
printf '100 key 13\n1500 click 550 432\n1800 click 250 192\n' > "$work/ok.txt"
run -frames=2200 -script="$work/ok.txt"
[ "$(clock)" = 0 ] || { echo "the tutorial let the clock run: $(cat "$work/out.txt" | grep result=)"; exit 1; }
[ "$(grep -c 'Tutorial step inc' "$work/err.txt" || true)" -ge 3 ] ||
  { echo "the OK button did not advance the tutorial"; exit 1; }

rm -rf "$work/data" "$work/config"
printf '100 key 13\n1500 click 661 485\n1550 click 550 432\n' > "$work/skip.txt"
run -frames=2500 -script="$work/skip.txt"
[ "$(clock)" -gt 0 ] || { echo "the skipped tutorial still holds the clock"; exit 1; }
profile=$(ls "$work"/data/*/*/zumbrel.xml)
grep -qE 'GAME_Tutor_enabled_1[^>]*"1"' "$profile" || { echo "no finished tutorial in the profile:"; cat "$profile"; exit 1; }
grep -qE 'Tutorial_Skip[^>]*"1"' "$profile" || { echo "no skip in the profile:"; cat "$profile"; exit 1; }
echo "zumbrel tutorial: ok"
