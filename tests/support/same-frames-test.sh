#!/usr/bin/env bash
# The picture comparison of the replay tests on folders of tiny stand-in frames: it
# pairs frames by update count (shifted when asked), fails on a differing picture,
# returns 2 when nothing pairs, and spread_enough refuses too few pairs or an input
# whose outcome no pair shows.
set -euo pipefail
source "$(dirname "$0")/same-frames.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# frames DIR FIRST LAST STEP [SHIFT]: a frame every STEP updates, its bytes naming its
# update less SHIFT, so that folders shifted against each other hold the same pictures.
frames() {
  local dir=$1 n=0 u
  mkdir -p "$dir"
  for ((u = $2; u <= $3; u += $4)); do
    n=$((n + 1))
    echo "picture $((u - ${5:-0}))" >"$dir/$(printf 'frame%05d-u%05d.png' "$n" "$u")"
  done
}
fail() { echo "FAIL: $*"; exit 1; }

frames "$work/a" 0 300 10
frames "$work/b" 0 300 10
compared_updates=$work/compared.txt same_frames "$work/a" "$work/b" >"$work/out.txt" || fail "identical folders"
grep -q '^31 update counts' "$work/out.txt" || fail "count: $(cat "$work/out.txt")"
printf '100 key 13\n150 click 5 5\n152 click 6 6\n290 close\n' >"$work/inputs.txt"
spread_enough "$work/compared.txt" "$work/inputs.txt" || fail "a spread of 31"

# The same pictures 7 updates later: nothing pairs unless the shift is given.
frames "$work/late" 7 307 10 7
status=0
same_frames "$work/a" "$work/late" >"$work/out.txt" || status=$?
[ "$status" = 2 ] || fail "no pair returned $status"
grep -q 'no update count has a frame in both runs' "$work/out.txt" || fail "no pair message"
same_frames "$work/a" "$work/late" "" 7 >/dev/null || fail "shifted folders"

# One picture differs.
echo "other" >"$work/b/frame00011-u00100.png"
status=0
same_frames "$work/a" "$work/b" >"$work/out.txt" || status=$?
[ "$status" = 1 ] && grep -q 'at update 100 differ' "$work/out.txt" || fail "a difference passed ($status)"

# Too few pairs, and an input followed by no pair before the next one.
frames "$work/few" 0 90 10
compared_updates=$work/few.txt same_frames "$work/few" "$work/few" >/dev/null
! spread_enough "$work/few.txt" "$work/inputs.txt" >"$work/out.txt" || fail "10 pairs passed"
grep -q 'only 10 update counts compared, fewer than 20' "$work/out.txt" || fail "few: $(cat "$work/out.txt")"
seq 0 10 300 | grep -vE '^(16|17|18|19|20|21|22|23|24|25|26)0$' >"$work/gap.txt"
printf '150 click 5 5\n260 key 13\n' >"$work/gapped.txt"
! spread_enough "$work/gap.txt" "$work/gapped.txt" >"$work/out.txt" || fail "an unseen input passed"
grep -q 'no picture compared after the input at update 150 before the next at 260' "$work/out.txt" ||
  fail "gap: $(cat "$work/out.txt")"
echo "same-frames: ok"
