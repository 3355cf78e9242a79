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

# The first window, at (392, 8), stays open until its OK at (506, 120), 73 x 39, is pressed
# after the first guest has reached the counter. The second stands there too, as high, its
# OK where the first's was and the skip box on the panel at (642, 152), 20 x 20; the third,
# 20 px lower, has its OK 20 px higher, at (506, 100).
printf '100 key 13\n1500 click 542 130\n1800 click 542 130\n2100 click 542 130\n' > "$work/ok.txt"
run -frames=2500 -script="$work/ok.txt"
[ "$(clock)" = 0 ] || { echo "the tutorial let the clock run: $(cat "$work/out.txt" | grep result=)"; exit 1; }
[ "$(grep -c 'Tutorial step inc' "$work/err.txt" || true)" -ge 3 ] ||
  { echo "the OK button did not advance the tutorial"; exit 1; }

rm -rf "$work/data" "$work/config"
printf '100 key 13\n1500 click 542 130\n2400 click 652 162\n2450 click 542 130\n' > "$work/skip.txt"
run -frames=3200 -script="$work/skip.txt"
[ "$(clock)" -gt 0 ] || { echo "the skipped tutorial still holds the clock"; exit 1; }
profile=$(ls "$work"/data/*/*/zumbrel.xml)
grep -qE 'GAME_Tutor_enabled_1[^>]*"1"' "$profile" || { echo "no finished tutorial in the profile:"; cat "$profile"; exit 1; }
grep -qE 'Tutorial_Skip[^>]*"1"' "$profile" || { echo "no skip in the profile:"; cat "$profile"; exit 1; }
echo "zumbrel tutorial: ok"
