#!/usr/bin/env bash
# Plays the side-dish script in the first survival level, records it and replays
# the recording once: the tea comes out of its machine, goes over the counter to
# the client who ordered it and is paid; record and replay end alike and show
# identical pictures at equal level updates. One replay keeps the run short.
set -euo pipefail
program=$1
profiletool=$2
root=$3
script=$4
level=1
frames=7500
# The side dish a client orders is chance: with this seed the tea is ordered in time.
seed=35
source "$(dirname "$0")/level_replay.sh"
# The mode given last is the one played.
run recorded -mode=survival -script="$script" -record -demofile="$work/level.dmo"
[ -s "$work/level.dmo" ] || { echo "no demo file written"; exit 1; }
run first -mode=survival -play -demofile="$work/level.dmo"
[ "$(line recorded)" = "$(line first)" ] || { echo "the replay ends differently: $(line recorded) / $(line first)"; exit 1; }
compare recorded first
line recorded
# One tea from the level-3 tea machine (8), on a start cash of 0, the only client served.
line recorded | grep -qE ' cash=8 .*served=1( |$)' || { echo "the side dish is not served: $(line recorded)"; exit 1; }
