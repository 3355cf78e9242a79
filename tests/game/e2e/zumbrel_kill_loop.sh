#!/usr/bin/env bash
# The game killed while it saves: a player with a large profile plays a level run
# that saves on its way out, and each run is killed the moment its save has begun
# (its temporary file shows in the players' folder), or a little after. The next
# start sweeps what the killed saves left: nothing but the players' files and the
# settings stay behind, the profile reads whole with the values it had, and the
# player list and the settings still read.
set -euo pipefail
program=$1
profiletool=$2
root=$3
source "$(dirname "$0")/../../support/headless-env.sh"
user_folders "$work"
fail() { echo "FAIL: $*"; exit 1; }
play() { "$program" -changedir="$root" -windowed -fast -level=1 -mode=story -player=Ann -frames=1 "$@"; }

# The first run makes Ann and her folder.
play >"$work/first.txt" 2>&1 || fail "the first run failed: $(tail -n 5 "$work/first.txt")"
profiles=$(dirname "$(find "$work/data" -name Ann.xml | head -n 1)")
[ -f "$profiles/Ann.xml" ] || fail "the first run made no profile for Ann"
# A profile of 40000 values: each save writes about 1.5 MB and syncs it, long enough to
# be killed in the middle.
{
  printf '<Profile>\n'
  for i in $(seq 1 40000); do printf '\t<Integer id="Key_%d" value="%d"/>\n' "$i" "$i"; done
  printf '</Profile>\n'
} >"$profiles/Ann.xml"
"$profiletool" -folder="$profiles" show Ann >"$work/show" && grep -q '^Integer Key_40000 = 40000$' "$work/show" ||
  fail "the large profile does not read"

shopt -s nullglob
# Whether a temporary file of the writer $1 (their names carry its process id), or of
# any writer, lies in the players' or the settings' folder; no process is started, so
# the wait below sees a save begin within microseconds.
has_temps() {
  local found=("$profiles"/*.tmp${1:-}* "$work"/config/*.tmp${1:-}* "$work"/config/*/*.tmp${1:-}*)
  ((${#found[@]} > 0))
}
kills=0 cut=0
for round in $(seq 1 20); do
  # The game itself in the background, so that the kill reaches the writer, not a subshell.
  "$program" -changedir="$root" -windowed -fast -level=1 -mode=story -player=Ann -frames=1 >/dev/null 2>&1 &
  pid=$!
  # Wait for a save to begin, then kill at once or up to 20 ms later.
  while kill -0 "$pid" 2>/dev/null && ! has_temps "$pid-"; do :; done
  sleep "$(printf '0.%03d' $((RANDOM % 20)))"
  kill -KILL "$pid" 2>/dev/null && kills=$((kills + 1)) || true
  wait "$pid" 2>/dev/null || true
  if has_temps "$pid-"; then cut=$((cut + 1)); fi
done
[ "$kills" -gt 0 ] || fail "no run was killed"
[ "$cut" -gt 0 ] || fail "no kill fell inside a save"

# The restart sweeps and saves once more.
play >"$work/last.txt" 2>&1 || fail "the run after the kills failed: $(tail -n 5 "$work/last.txt")"
left=$(find "$profiles" -maxdepth 1 -type f ! -name Ann.xml ! -name Users.xml)
[ -z "$left" ] || fail "left in the players' folder after $kills kills: $left"
! has_temps || fail "temporary files left after $kills kills: $(find "$work" -name '*.tmp*')"
"$profiletool" -folder="$profiles" show Ann >"$work/show" || fail "Ann's profile does not read whole"
grep -q '^Integer Key_1 = 1$' "$work/show" && grep -q '^Integer Key_40000 = 40000$' "$work/show" ||
  fail "Ann's profile lost values"
"$profiletool" -folder="$profiles" list >"$work/list" && grep -qx Ann "$work/list" || fail "the player list does not name Ann"
echo "zumbrel kill loop: ok ($kills kills, $cut of them inside a save)"
