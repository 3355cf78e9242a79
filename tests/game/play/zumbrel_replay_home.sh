#!/usr/bin/env bash
# A replay needs nothing but its demo. The game's start is recorded into the engine's
# own demo file among one user's players (the menu lists them at the end); that file
# replays with a bare -play in another user's folders, which hold another player, to
# the same pictures, and leaves those folders' files as they were.
set -euo pipefail
program=$1
profiletool=$2
root=$3
frames=1200
source "$(dirname "$0")/../../support/same-frames.sh"
source "$(dirname "$0")/../../support/headless-env.sh"

# in_home NAME COMMAND...: COMMAND with the per-user folders of NAME.
in_home() (
  export XDG_RUNTIME_DIR="$work/$1" XDG_CONFIG_HOME="$work/$1/config" XDG_DATA_HOME="$work/$1/data"
  mkdir -p "$XDG_RUNTIME_DIR"
  shift
  "$@"
)
demo=data/OrvanGames/Zumbrel/kivoapp.dmo
in_home alice "$profiletool" create Alice >/dev/null
in_home alice "$program" -changedir="$root" -windowed -fast -frames=$frames -record -dump="$work/recorded" \
  >"$work/recorded.txt" 2>"$work/recorded.err" || { echo "the recording failed"; tail -n 3 "$work/recorded.err"; exit 1; }
[ -s "$work/alice/$demo" ] || { echo "no demo in the engine's own file"; exit 1; }

in_home bob "$profiletool" create Bob >/dev/null
mkdir -p "$(dirname "$work/bob/$demo")"
cp "$work/alice/$demo" "$work/bob/$demo"
folders() { (cd "$work/bob" && find data config -type f -print0 2>/dev/null | sort -z | xargs -0 -r sha1sum) || true; }
before=$(folders)
[ -n "$before" ] || { echo "the other user has no files"; exit 1; }
in_home bob "$program" -changedir="$root" -windowed -fast -frames=$frames -play -dump="$work/replayed" \
  >"$work/replayed.txt" 2>"$work/replayed.err" || { echo "the replay failed"; tail -n 3 "$work/replayed.err"; exit 1; }
compared_updates=$work/compared.txt same_frames "$work/recorded" "$work/replayed" || exit 1
# The pictures up to the end, where the main menu lists the recording's players.
[ "$(tail -n 1 "$work/compared.txt")" -ge $((frames - 100)) ] || { echo "no picture compared near the end"; exit 1; }
[ "$before" = "$(folders)" ] || { echo "the replay changed the user's folders:"; diff <(echo "$before") <(folders) | head; exit 1; }
echo "in another user's folders: the same pictures, the files unchanged"
