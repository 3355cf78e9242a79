#!/usr/bin/env bash
# Plays the second and third in-level tutorials to their end from committed
# scripts, headless, each for a new player: every window opens, the level
# clock stands still until the last has closed and runs on after it, and the
# player's profile records the tutorial as done (not skipped). The third one's
# guest, who asked for the ice cream it makes, is served.
set -euo pipefail
program=$1
root=$2
second=$3
third=$4
source "$(dirname "$0")/../../support/headless-env.sh"

# play NAME LEVEL FRAMES SCRIPT WINDOWS: the tutorial of story level LEVEL.
play() {
  local name=$1 level=$2 frames=$3 script=$4 windows=$5 home=$work/$1
  mkdir -p "$home"
  at_home "$home" "$program" -changedir="$root" -windowed -fast -level="$level" -mode=story -frames="$frames" -script="$script" \
    >"$home/out.txt" 2>"$home/err.txt"
  line=$(grep -E '^result=' "$home/out.txt") || { echo "$name: no result line"; cat "$home/out.txt"; exit 1; }
  echo "$name: $line"
  # A window that is not finished reports itself once when it reaches the stage.
  local opened
  opened=$(grep -c 'Bonus Window Init 8' "$home/err.txt" || true)
  [ "$opened" = "$windows" ] || { echo "$name: $opened tutorial windows opened, not $windows"; exit 1; }
  [ "$(value clock)" -gt 0 ] || { echo "$name: the clock does not run after the tutorial"; exit 1; }
  profile=$(ls "$home"/data/*/*/zumbrel.xml)
  grep -qE "GAME_Tutor_enabled_$level[^>]*\"1\"" "$profile" ||
    { echo "$name: no finished tutorial in the profile:"; cat "$profile"; exit 1; }
  ! grep -qE 'Tutorial_Skip[^>]*"1"' "$profile" || { echo "$name: the played tutorial counts as skipped"; exit 1; }
}
value() { echo "$line" | grep -oE "(^| )$1=[0-9-]+" | cut -d= -f2; }

# The last window closes at update 6100 and 2700: the clocks run from then on.
play second 4 7000 "$second" 13
[ "$(value clock)" -lt 1000 ] || { echo "second: the clock ran during the tutorial"; exit 1; }
play third 6 4000 "$third" 6
[ "$(value clock)" -lt 1400 ] || { echo "third: the clock ran during the tutorial"; exit 1; }
[ "$(value served)" -ge 1 ] || { echo "third: the guest who asked for the ice cream was not served"; exit 1; }
echo "zumbrel later tutorials: ok"
