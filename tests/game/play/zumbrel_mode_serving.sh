#!/usr/bin/env bash
# Plays a serving script in the first relax or survival day as a new player does,
# records it and replays the recording once: a member dragged onto counter 2 takes
# the burger clicked onto it to the guest who ordered it, who pays; record and
# replay end alike and show identical pictures at equal level updates.
# Arguments: program profiletool root script mode.
set -euo pipefail
program=$1
profiletool=$2
root=$3
script=$4
mode=$5
level=1
frames=4000
# The burgers the first guests order are chance: with this seed the first wants
# the burger of stove 1.
seed=5
source "$(dirname "$0")/level_replay.sh"
# The mode given last is the one played.
run recorded -mode="$mode" -script="$script" -record -demofile="$work/level.dmo"
[ -s "$work/level.dmo" ] || { echo "no demo file written"; exit 1; }
run first -mode="$mode" -play -demofile="$work/level.dmo"
[ "$(line recorded)" = "$(line first)" ] || { echo "the replay ends differently: $(line recorded) / $(line first)"; exit 1; }
compare recorded first
line recorded
# One burger of 10, on a start cash of 0, the one client served.
line recorded | grep -qE ' cash=10 .*served=1( |$)' || { echo "the $mode guest is not served: $(line recorded)"; exit 1; }
