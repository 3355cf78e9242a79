# same_frames RECORDED REPLAYED [SKIP] [SHIFT]: for every update count with a frame in both
# folders, the last pictures presented at it must be identical. SKIP, when given (may be
# empty), names a function that answers true for an update count of RECORDED not to
# compare; SHIFT (default 0) is added to RECORDED's update count to find REPLAYED's frame.
# Prints how many update counts were compared and leaves them, one a line, in
# $compared_updates when that names a file; fails on the first difference, and
# returns 2 when none was compared.
same_frames() {
  local recorded=$1 replayed=$2 skip=${3:-} shift=${4:-0} frames=0 frame update twin
  local -A mine=() theirs=()
  [ -z "${compared_updates:-}" ] || : >"$compared_updates"
  # The frame numbers rise with the updates: the last frame at an update overwrites the others.
  for frame in "$recorded"/*.png; do
    [ -e "$frame" ] || continue
    update=${frame##*-u}
    mine[$((10#${update%.png}))]=$frame
  done
  for frame in "$replayed"/*.png; do
    [ -e "$frame" ] || continue
    update=${frame##*-u}
    theirs[$((10#${update%.png}))]=$frame
  done
  for update in $(printf '%s\n' "${!mine[@]}" | sort -n); do
    [ -n "$skip" ] && "$skip" "$update" && continue
    twin=${theirs[$((update + shift))]:-}
    [ -n "$twin" ] || continue
    cmp -s "${mine[$update]}" "$twin" || { echo "the pictures at update $update differ"; return 1; }
    frames=$((frames + 1))
    [ -z "${compared_updates:-}" ] || echo "$update" >>"$compared_updates"
  done
  [ "$frames" -gt 0 ] || { echo "no update count has a frame in both runs"; return 2; }
  echo "$frames update counts with identical pictures"
}

# spread_enough COMPARED INPUTS [MIN]: the compared update counts (a file, one a line)
# number at least MIN (20), and after each scripted input (INPUTS: a file whose lines
# start with an input's update count, in the same count as COMPARED; '#' lines are
# comments) one is compared past its skip window of 5 updates and no later than the
# next input that lies past that window, so that every input's outcome is seen (a
# close ends the run: nothing follows it). Prints what falls short and fails then.
spread_enough() {
  local compared=$1 inputs=$2 min=${3:-20} count
  count=$(grep -c . "$compared" || true)
  [ "$count" -ge "$min" ] || { echo "only $count update counts compared, fewer than $min"; return 1; }
  awk -v window=5 '
    NR == FNR { seen[++n] = $1 + 0; next }
    /^[[:space:]]*#/ || NF == 0 { next }
    $2 == "close" { next }
    { input[++m] = $1 + 0 }
    END {
      bad = 0
      for (i = 1; i <= m; i++) {
        from = input[i] + window; to = -1
        for (j = 1; j <= m; j++) if (input[j] > from && (to < 0 || input[j] < to)) to = input[j]
        found = 0
        for (k = 1; k <= n && !found; k++) if (seen[k] > from && (to < 0 || seen[k] <= to)) found = 1
        if (!found) { printf "no picture compared after the input at update %d%s\n", input[i], to < 0 ? "" : " before the next at " to; bad = 1 }
      }
      exit bad
    }' "$compared" "$inputs"
}
