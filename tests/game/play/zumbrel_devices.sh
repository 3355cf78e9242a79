#!/usr/bin/env bash
# Plays the stage-1 device script in story level 7 with the tutorial switched off,
# records it and replays the recording twice: the runs end alike and show
# identical pictures at equal level updates.
set -euo pipefail
program=$1
profiletool=$2
root=$3
script=$4
level=7
frames=3000
source "$(dirname "$0")/level_replay.sh"
replay_level
