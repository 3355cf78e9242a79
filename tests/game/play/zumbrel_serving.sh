#!/usr/bin/env bash
# Plays the stage-1 serving script in the first story level with the tutorial
# switched off, records it and replays it twice: the served clients and the cash
# come out as the script earns them, the three runs end alike and show identical
# pictures at equal level updates.
set -euo pipefail
program=$1
profiletool=$2
root=$3
script=$4
level=1
frames=5000
# Tips fall by chance: with this seed the first table's client leaves one.
seed=9
source "$(dirname "$0")/level_replay.sh"
replay_level
# Two burgers of 10 and the first table's tip of 8, on a start cash of 0.
line recorded | grep -qE ' cash=28 .*served=2( |$)' || { echo "the serving road ends short: $(line recorded)"; exit 1; }
