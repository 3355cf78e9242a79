# same_frames RECORDED REPLAYED [SKIP]: for every update count with a frame in both
# folders, the last pictures presented at it must be identical. SKIP, when given, names
# a function that answers true for an update count not to compare. Prints how many
# update counts were compared; fails on the first difference, and returns 2 when none
# was compared.
same_frames() {
  local recorded=$1 replayed=$2 skip=${3:-} frames=0 frame update twin mine
  for frame in "$recorded"/*.png; do
    update=${frame##*-u}
    [ -n "$skip" ] && "$skip" $((10#${update%.png})) && continue
    twin=$(ls "$replayed"/*-u"$update" 2>/dev/null | tail -n 1 || true)
    [ -n "$twin" ] || continue
    mine=$(ls "$recorded"/*-u"$update" | tail -n 1)
    cmp -s "$mine" "$twin" || { echo "the pictures at update ${update%.png} differ"; return 1; }
    frames=$((frames + 1))
  done
  [ "$frames" -gt 0 ] || { echo "no update count has a frame in both runs"; return 2; }
  echo "$frames update counts with identical pictures"
}
