#!/usr/bin/env bash
# Plays a level of the built data set headless: two runs with the same options
# print the same result line, and a recorded level replays to the same line and to
# identical pictures at equal update counts.
set -euo pipefail
program=$1
root=$2
source "$(dirname "$0")/../../support/headless-env.sh"
user_folders "$work"
source "$(dirname "$0")/../../support/same-frames.sh"

run() { "$program" -changedir="$root" -windowed -fast "$@" >"$work/out.txt" 2>"$work/err.txt"; }
line() { grep -E '^result=' "$work/out.txt" || { echo "no result line"; cat "$work/out.txt"; exit 1; }; }

run -level=1 -mode=survival -seed=7 -frames=1200
first=$(line)
run -level=1 -mode=survival -seed=7 -frames=1200
second=$(line)
echo "$first" | grep -qE '^result=. clock=[0-9]+ cash=-?[0-9]+ smiles=[0-9]+ served=[0-9]+ brand=-?[0-9]+$' ||
  { echo "malformed line: $first"; exit 1; }
echo "$first"
# Unpaced runs take the loading thread's end at the same update: the whole line compares.
[ "$first" = "$second" ] || { echo "the runs differ: $first / $second"; exit 1; }

# Enter closes the level's intro, so the level runs (and redraws) for the rest of
# the run; the demo carries the key into the replay.
echo "100 key 13" > "$work/enter.txt"
run -level=1 -mode=story -frames=1200 -script="$work/enter.txt" -record -demofile="$work/l1.dmo" -dump="$work/recorded"
recorded=$(line)
[ -s "$work/l1.dmo" ] || { echo "no demo file written"; exit 1; }
run -level=1 -mode=story -frames=1200 -play -demofile="$work/l1.dmo" -dump="$work/replayed"
replayed=$(line)
[ "$recorded" = "$replayed" ] || { echo "the replay ends differently: $recorded / $replayed"; exit 1; }
# Unpaced, the loading thread ends at the same update in both runs: every picture pairs,
# the loading screen's too. The key's update counts from the level's start (a level
# run's -frames and -script count from there).
updates=$(grep -oE '^updates=[0-9]+' "$work/out.txt" | cut -d= -f2)
levelStart=$((updates - 1200))
# At least 20 pictures pair, some after the key.
compared_updates=$work/compared.txt same_frames "$work/recorded" "$work/replayed" || exit 1
awk -v start="$levelStart" '{ print $1 - start }' "$work/compared.txt" >"$work/compared-level.txt"
spread_enough "$work/compared-level.txt" "$work/enter.txt"
