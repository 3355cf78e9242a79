#!/bin/bash
# kill_loop_test.sh PROFILETOOL: saves of a player's profile and of the player list
# are killed at chance moments, forty times; the next run that writes sweeps what
# the killed saves left, so nothing but the players' files stays in the folder, and
# every file reads whole.
set -eu
tool=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
folder=$work/profiles
mkdir "$folder"
run() { "$tool" -folder="$folder" "$@"; }

run create Ann >/dev/null
# A profile of 40000 values: each save writes about 1.5 MB and syncs it, long enough to be
# killed in the middle.
{
  printf '<Profile>\n'
  for i in $(seq 1 40000); do printf '\t<Integer id="Key_%d" value="%d"/>\n' "$i" "$i"; done
  printf '</Profile>\n'
} >"$folder/Ann.xml"
# How long one run takes here: the kills fall anywhere in it, and a little after.
start=$(date +%s%N)
run set Ann Money 0 >/dev/null
took=$((($(date +%s%N) - start) / 1000))
kills=0 cut=0
for round in $(seq 1 40); do
  # The tool itself in the background, so that the kill reaches the writer, not a subshell.
  case $((round % 3)) in
    0) "$tool" -folder="$folder" create "Player$round" >/dev/null 2>&1 & ;;
    *) "$tool" -folder="$folder" set Ann Money "$round" >/dev/null 2>&1 & ;;
  esac
  pid=$!
  sleep "$(printf '0.%06d' $((RANDOM % (took + took / 4 + 1))))"
  kill -KILL "$pid" 2>/dev/null && kills=$((kills + 1)) || true
  wait "$pid" 2>/dev/null || true
  # A save cut short leaves its temporary file, until the next writing run sweeps it.
  ls -A "$folder" | grep -q '\.tmp[0-9]*-[0-9]*$' && cut=$((cut + 1))
done
[ "$kills" -gt 0 ] || fail "no save was killed"
# The restart: a run that writes sweeps first.
run set Ann Level 2 >/dev/null || fail "the save after the kills failed"
left=$(ls -A "$folder" | grep -v '^Ann\.xml$\|^Users\.xml$\|^Player[0-9]*\.xml$' || true)
[ -z "$left" ] || fail "left behind after $kills kills: $left"
run show Ann >"$work/show" || fail "Ann's profile does not read whole"
grep -q '^Integer Key_40000 = 40000$' "$work/show" || fail "Ann's profile lost values"
grep -q '^Integer Level = 2$' "$work/show" || fail "the last save is not in Ann's profile"
run list >"$work/list" || fail "the player list does not read whole"
for file in "$folder"/Player*.xml; do
  [ -e "$file" ] || continue
  name=$(basename "$file" .xml)
  run show "$name" >/dev/null || fail "$name's profile does not read whole"
  grep -qx "$name" "$work/list" || fail "$name has a file but is not listed"
done
echo "profiletool kill loop: ok ($kills kills, $cut of them left a save cut short)"
