#!/usr/bin/env bash
# The stage-1 serving script in the first story level in the default full-screen
# mode, where the dummy display's desktop (1024 x 768) is larger than the game: a
# script's points are the game's, so it serves both clients as in a window, and
# the recording replays to the same line and pictures. A replay that cannot go on
# says why and fails (a run past the recorded end). A replay needs only its demo: in
# folders where the recorded player is gone and another one lives, it ends alike with
# the same pictures, and leaves every file of the user's folders as it was.
set -euo pipefail
program=$1
profiletool=$2
root=$3
script=$4
level=1
frames=5000
# Tips fall by chance: with this seed the first table's client leaves one.
seed=9
window=
source "$(dirname "$0")/level_replay.sh"

run recorded -script="$script" -record -demofile="$work/level.dmo"
[ -s "$work/level.dmo" ] || { echo "no demo file written"; exit 1; }
line recorded | grep -qE ' cash=28 .*served=2( |$)' || { echo "the full-screen serving road ends short: $(line recorded)"; exit 1; }
run first -play -demofile="$work/level.dmo"
[ "$(line recorded)" = "$(line first)" ] || { echo "the replay ends differently: $(line recorded) / $(line first)"; exit 1; }
compare recorded first
line recorded

# stopped NAME MESSAGE OPTION...: a replay that must end with a failure status and MESSAGE.
stopped() {
  local name=$1 message=$2
  shift 2
  if "$program" -changedir="$root" -fast -level="$level" -mode=story -seed="$seed" -play -demofile="$work/level.dmo" "$@" \
    >"$work/$name.txt" 2>"$work/$name.err"; then
    echo "$name: the replay ended with status 0"; exit 1
  fi
  grep -q "$message" "$work/$name.err" || { echo "$name: no message \"$message\":"; cat "$work/$name.err"; exit 1; }
  echo "$name: $(grep -o "$message.*" "$work/$name.err" | head -n 1)"
}
fresh
stopped past_end "The demo ends at update" -frames=$((frames + 100))

# The user's folders as bytes: every file with its checksum.
folders() { (cd "$work" && find data config -type f -print0 | sort -z | xargs -0 sha1sum); }
"$profiletool" delete zumbrel >/dev/null
"$profiletool" create Other >/dev/null
"$profiletool" set Other Level 9 >/dev/null
before=$(folders)
"$program" -changedir="$root" -fast -hitboxes -level="$level" -mode=story -seed="$seed" -frames="$frames" \
  -play -demofile="$work/level.dmo" -dump="$work/elsewhere" >"$work/elsewhere.txt" 2>"$work/elsewhere.err" ||
  { echo "the replay among other players failed:"; tail -n 5 "$work/elsewhere.err"; exit 1; }
[ "$(line recorded)" = "$(line elsewhere)" ] || { echo "among other players the replay ends differently: $(line elsewhere)"; exit 1; }
compare recorded elsewhere
[ "$before" = "$(folders)" ] || { echo "the replay changed the user's folders:"; diff <(echo "$before") <(folders) | head; exit 1; }
echo "among other players: $(line elsewhere), the user's folders unchanged"
