#!/usr/bin/env bash
# A replay needs nothing but its demo. The game's start is recorded into the engine's
# own demo file in one user's folders; that file replays with a bare -play in another
# user's folders, which hold another player and belong to another login (the home
# folder's last name, which the new-player box proposes when the system gives no
# login name), to the same pictures, and leaves those folders' files as they were.
# Cases: the recording's folders hold a player (the menu lists it at the end), or none,
# so the start opens the new-player box, whose proposal is taken with Enter.
set -euo pipefail
program=$1
profiletool=$2
root=$3
frames=1200
source "$(dirname "$0")/../../support/same-frames.sh"
source "$(dirname "$0")/../../support/headless-env.sh"

# in_home NAME LOGIN COMMAND...: COMMAND with the per-user folders of NAME and the home
# folder $work/NAME/LOGIN.
in_home() (
  export XDG_RUNTIME_DIR="$work/$1" XDG_CONFIG_HOME="$work/$1/config" XDG_DATA_HOME="$work/$1/data"
  export HOME="$work/$1/$2"
  mkdir -p "$XDG_RUNTIME_DIR" "$HOME"
  shift 2
  "$@"
)
demo=data/OrvanGames/Zumbrel/kivoapp.dmo

# replay_case NAME RECORDER_PLAYER SCRIPT_LINE EXPECTED_PLAYER_FILE
replay_case() {
  local name=$1 player=$2 line=$3 made=$4 case=$work/$1 script=$work/$1.txt
  local alice=$1-alice bob=$1-bob
  echo "$line" >"$script"
  [ -z "$player" ] || in_home "$alice" Carol "$profiletool" create "$player" >/dev/null
  in_home "$alice" Carol "$program" -changedir="$root" -windowed -fast -frames=$frames -record -dump="$case/recorded" \
    -script="$script" >"$case.recorded.txt" 2>"$case.recorded.err" ||
    { echo "$name: the recording failed"; tail -n 3 "$case.recorded.err"; exit 1; }
  [ -s "$work/$alice/$demo" ] || { echo "$name: no demo in the engine's own file"; exit 1; }
  [ -f "$work/$alice/data/OrvanGames/Zumbrel/$made" ] ||
    { echo "$name: the recording made no $made:"; ls "$work/$alice/data/OrvanGames/Zumbrel"; exit 1; }

  in_home "$bob" Dave "$profiletool" create Bob >/dev/null
  mkdir -p "$(dirname "$work/$bob/$demo")"
  cp "$work/$alice/$demo" "$work/$bob/$demo"
  folders() { (cd "$work/$bob" && find data config -type f -print0 2>/dev/null | sort -z | xargs -0 -r sha1sum) || true; }
  local before
  before=$(folders)
  [ -n "$before" ] || { echo "$name: the other user has no files"; exit 1; }
  in_home "$bob" Dave "$program" -changedir="$root" -windowed -fast -frames=$frames -play -dump="$case/replayed" \
    >"$case.replayed.txt" 2>"$case.replayed.err" ||
    { echo "$name: the replay failed"; tail -n 3 "$case.replayed.err"; exit 1; }
  echo -n "$name: "
  compared_updates=$case.compared same_frames "$case/recorded" "$case/replayed" || exit 1
  # The pictures up to the end, where the main menu lists the recording's players.
  [ "$(tail -n 1 "$case.compared")" -ge $((frames - 100)) ] || { echo "$name: no picture compared near the end"; exit 1; }
  [ "$before" = "$(folders)" ] ||
    { echo "$name: the replay changed the user's folders:"; diff <(echo "$before") <(folders) | head; exit 1; }
}

#           name        player  script line   the recording's player file
replay_case players     Alice   "# no input"  Alice.xml
# The box comes up with the main menu (update 703) and proposes Carol.
replay_case new-player  ""      "900 key 13"  Carol.xml
echo "in another user's folders: the same pictures, the files unchanged"
