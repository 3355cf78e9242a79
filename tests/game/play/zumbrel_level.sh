#!/usr/bin/env bash
# Plays a level of the built data set headless: two runs with the same options
# print the same result line, and a recorded level replays to identical pictures
# at equal update counts.
set -euo pipefail
shopt -s extglob
program=$1
root=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR=$work XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-dummy} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
export KIVO_DEBUG_OUTPUT=0
source "$(dirname "$0")/../../support/same-frames.sh"

run() { "$program" -changedir="$root" -windowed -fast "$@" >"$work/out.txt" 2>"$work/err.txt"; }
line() { grep -E '^result=' "$work/out.txt" || { echo "no result line"; cat "$work/out.txt"; exit 1; }; }

# The start-up's loading time depends on the machine's load, and with it the
# update at which the main menu, and so the level, comes up: when the two runs
# differ there, the level clocks differ by as much and are left out.
menu() { grep -E '^\[[0-9]+\] screen MainMenu' "$work/out.txt" || true; }
run -level=1 -mode=survival -seed=7 -frames=1200
first=$(line) firstMenu=$(menu)
run -level=1 -mode=survival -seed=7 -frames=1200
second=$(line) secondMenu=$(menu)
echo "$first" | grep -qE '^result=. clock=[0-9]+ cash=-?[0-9]+ smiles=[0-9]+ served=[0-9]+ brand=-?[0-9]+$' ||
  { echo "malformed line: $first"; exit 1; }
echo "$first"
if [ "$firstMenu" != "$secondMenu" ]; then
  first=${first/clock=+([0-9]) /} second=${second/clock=+([0-9]) /}
fi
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
# The loading screen before the level shows the loader thread's progress, which
# follows the machine, not the demo: compare only the frames from the update at
# which the level came up (a level run's -frames count from there).
updates=$(grep -oE '^updates=[0-9]+' "$work/out.txt" | cut -d= -f2)
levelStart=$((updates - 1200))
before_level() { [ "$1" -lt "$levelStart" ]; }
# Frames are presented as real time allows: a slow (sanitizer) build may share no
# update count between the two runs, and then only the result lines are compared.
status=0
same_frames "$work/recorded" "$work/replayed" before_level || status=$?
[ "$status" -eq 0 ] || [ "$status" -eq 2 ] || exit 1
