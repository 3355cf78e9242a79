# Sourced by the loop replays: compares the pictures of two runs of one scripted demo.
# Expects work (the runs' folder, each run's stdout in work/NAME.txt and its frames in
# work/NAME/frames) and script (the scripted inputs) to be set.

# The spans "first last" of every fade or loading screen either run shows, and
# the update of every scripted key or click: an input changes the screens
# between two updates, so the picture drawn at its update shows them before or
# after it, as the machine draws.
fades() {
  { cat "$work/$1.txt" "$work/$2.txt" | sed -n 's/^\[\([0-9]*\)\] \(fade\|loading\) \(on\|off\)$/\1 \3/p'
    awk '{ print $1, "on"; print $1, "off" }' "$script"; } | sort -n -k1,1 -k2,2r | awk '
    $2 == "on" { if (open++ == 0) first = $1 }
    $2 == "off" { if (--open == 0) print first, $1 }'
}
fading() {
  local u=$1 first last
  while read -r first last; do
    [ "$u" -ge "$first" ] && [ "$u" -le "$last" ] && return 0
  done <"$work/fades.txt"
  return 1
}
compare() {
  local a=$1 b=$2 same=0
  fades "$a" "$b" >"$work/fades.txt"
  # Pictures count from the later of the two runs' first main menu: the title screen before it
  # follows the loading thread. (The menu shows again at the end, before Exit.)
  menu=$(for run in "$a" "$b"; do sed -n 's/^\[\([0-9]*\)\] screen MainMenu$/\1/p' "$work/$run.txt" | head -n 1; done |
    sort -n | tail -n 1)
  for frame in "$work/$a/frames"/*.png; do
    update=${frame##*-u}
    [ $((10#${update%.png})) -ge "${menu:-0}" ] || continue
    fading $((10#${update%.png})) && continue
    twin=$(ls "$work/$b/frames"/*-u"$update" 2>/dev/null | tail -n 1 || true)
    [ -n "$twin" ] || continue
    mine=$(ls "$work/$a/frames"/*-u"$update" | tail -n 1)
    cmp -s "$mine" "$twin" || { echo "$a and $b differ at update ${update%.png}"; exit 1; }
    same=$((same + 1))
  done
  # A slow build (the sanitizers) may draw at a fixed stride whose phase differs between runs,
  # so that no update count is drawn by both: nothing to compare, which is no failure.
  [ "$same" -gt 0 ] || { echo "$a / $b: no update count drawn by both runs"; return 0; }
  echo "$a / $b: $same update counts with identical pictures"
}
