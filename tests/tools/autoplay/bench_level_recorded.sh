#!/usr/bin/env bash
# The level benchmark plays a level alone from the automatic player's recording of it
# to the recorded end line, whatever folders the recording was made in: a new player's,
# or those of a player who has just finished the level before and is chosen in the
# settings as the game starts (the game then starts with that player, not the
# new-player box).
set -euo pipefail
autoplay=$1
bench=$2
root=$3
source "$(dirname "$0")/../../support/headless-env.sh"

# bench_case NAME LEVEL BEFORE: records LEVEL in fresh folders after playing the level
# BEFORE there (none for 0), then benchmarks the recording.
bench_case() {
  local name=$1 level=$2 before=$3 home=$work/$1
  mkdir -p "$home/demos"
  play() { at_home "$home" "$autoplay" -changedir="$root" -windowed -fast=100 -mode=story -skill=expert "$@"; }
  if [ "$before" -gt 0 ]; then
    play -level="$before" >"$home/before.txt" 2>&1 || { echo "$name: level $before failed"; tail -n 3 "$home/before.txt"; exit 1; }
    grep -q 'Last_User' "$home/config/kivo/registry.txt" || { echo "$name: no player chosen in the settings"; exit 1; }
  fi
  local demo
  demo=$home/demos/$(printf 'level%02d.dmo' "$level")
  play -level="$level" -record -demofile="$demo" >"$home/recorded.txt" 2>&1 ||
    { echo "$name: the recording failed"; tail -n 3 "$home/recorded.txt"; exit 1; }
  grep -qE '^result=[GSN] ' "$home/recorded.txt" || { echo "$name: level $level was not finished"; exit 1; }
  BENCH_GAME_FOLDER=$root "$bench" -levels="$level" -demos="$home/demos" >"$home/bench.txt" 2>&1 ||
    { echo "$name: the benchmark failed:"; grep -E 'DRIFTED|bench_level:' "$home/bench.txt"; exit 1; }
  grep -q "^level $level: played by the recorded automatic player; ended as recorded" "$home/bench.txt" ||
    { echo "$name: the benchmark did not play the recording"; tail -n 5 "$home/bench.txt"; exit 1; }
  echo "$name: $(grep -E '^result=' "$home/recorded.txt") played alone as recorded"
}

#          name     level  level played before
bench_case new      4      0
bench_case chosen   4      3
