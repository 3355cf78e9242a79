#!/bin/sh
# faults_test.sh PROFILETOOL: create refuses an existing player and leaves its
# file byte for byte; show and list change no file, a damaged one included; a
# cut player list still lists every player with a file, and the next create
# keeps them all; set refuses a number out of its key's range.
set -eu
tool=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
folder=$work/profiles
mkdir "$folder"
run() { "$tool" -folder="$folder" "$@"; }
snapshot() { (cd "$folder" && ls -A && cat ./* 2>/dev/null) | md5sum; }

run create Ann >/dev/null
run set Ann Level 4 >/dev/null
cp "$folder/Ann.xml" "$work/before"
if run create Ann 2>"$work/err"; then fail "create of an existing player answered 0"; fi
grep -q "already has a profile" "$work/err" || fail "no clear refusal: $(cat "$work/err")"
cmp -s "$folder/Ann.xml" "$work/before" || fail "create changed the existing player's file"
rm "$work/before"

# A malformed profile: show reports it and moves nothing.
printf '<Profile>\n\t<Integer id="Level" value="4"/>\n' >"$folder/Bo.xml"
state=$(snapshot)
if run show Bo >/dev/null 2>"$work/err"; then fail "show of a cut profile answered 0"; fi
grep -q "Bo.xml" "$work/err" || fail "show does not name the file"
[ "$(snapshot)" = "$state" ] || fail "show changed the folder"

# A cut list: list still names every player with a file, and changes nothing.
printf '<Profile>\n\t<String id="Ann" value=""/>\n\t<Str' >"$folder/Users.xml"
state=$(snapshot)
run list >"$work/list" 2>/dev/null || true
[ "$(snapshot)" = "$state" ] || fail "list changed the folder"
[ "$(cat "$work/list")" = "$(printf 'Ann\nBo')" ] || fail "list lost a player: $(cat "$work/list")"

run create Cy >/dev/null
[ "$(run list)" = "$(printf 'Ann\nBo\nCy')" ] || fail "create lost a player from the list: $(run list)"
ls "$folder" | grep -q '^Users.xml.corrupt-' || fail "the cut list was not kept aside"
# set takes a whole number within the key's range, at both ends, and refuses the rest
# with status 1, leaving the file as it was.
for ok in "MUSIC_VOLUME 0" "MUSIC_VOLUME 100" "Money 999999999" "Money 0"; do
  run set Ann $ok >/dev/null || fail "set Ann $ok was refused"
done
cp "$folder/Ann.xml" "$work/before"
for bad in "MUSIC_VOLUME 101" "SOUND_VOLUME -1" "Money 99999999999" "Money 1000000000" "Level abc" "Level 1.5" "Level -"; do
  status=0
  run set Ann $bad 2>"$work/err" || status=$?
  [ "$status" = 1 ] || fail "set Ann $bad answered $status"
  grep -q "range" "$work/err" || fail "set Ann $bad: no clear refusal: $(cat "$work/err")"
done
cmp -s "$folder/Ann.xml" "$work/before" || fail "a refused set changed the file"
echo "profiletool faults: ok"
