#!/usr/bin/env bash
# Usage: check_sound_files.sh XMLDUMP GAME_DIR
# Every file that GAME_DIR/data/properties/sound.xml names is in the data set:
# each effect (as .wav, .ogg or .au), each voice folder with every kind's
# prefix, and the music the game loads. Read through the game's own XML
# parser, so a file the parser would not see counts as missing.
set -uo pipefail
xmldump=$1
game=$2
status=0
fail() { echo "missing: $*"; status=1; }

dump=$("$xmldump" "$game/data/properties/sound.xml") || { echo "sound.xml unreadable"; exit 1; }
attr() { tr '\t' '\n' <<<"$1" | sed -n "s/^$2=//p"; }

effects=0
while IFS= read -r line; do
  name=$(cut -f3 <<<"$line")
  file=$(attr "$line" file)
  effects=$((effects + 1))
  [[ -n $file ]] || { fail "$name has no file"; continue; }
  [[ -f $game/$file.wav || -f $game/$file.ogg || -f $game/$file.au ]] || fail "$name: $file"
done < <(grep -P '^1\tVolumes/Sounds/Sfx\t' <<<"$dump")
[[ $effects -eq 52 ]] || fail "52 effects, found $effects"

clients=$(grep -P '^1\tVolumes/Sounds\tClients\t' <<<"$dump")
[[ $(grep -c . <<<"$clients") -eq 1 ]] || fail "one Clients element"
prefixes=()
for key in hello_str leave_str menu_str status_str succeed_str long_succeed_str; do
  prefix=$(attr "$clients" $key)
  [[ -n $prefix ]] || fail "Clients $key"
  prefixes+=("$prefix")
done

types=$(grep -P '^1\tVolumes/Sounds\tClientTypes\t' <<<"$dump")
for n in $(seq 1 10); do
  folder=$(attr "$types" Type_$n)
  [[ -n $folder && -d $game/$folder ]] || { fail "voice folder Type_$n '$folder'"; continue; }
  for kind in "${!prefixes[@]}"; do
    prefix=${prefixes[$kind]}
    count=0
    for path in "$game/$folder"/*.ogg; do
      [[ -e $path ]] || continue
      base=$(basename "$path")
      if [[ $base == *"$prefix"* ]]; then
        rest=${base#*"$prefix"}
        [[ $rest == _* ]] && fail "$folder/$base: '$prefix' followed by '_'"
        [[ $base == "$prefix"* ]] || fail "$folder/$base: '$prefix' inside another kind's name"
        [[ $base == "$prefix"* ]] && count=$((count + 1))
      fi
    done
    [[ $count -ge 1 && $count -le 25 ]] || fail "$folder: $count voices with prefix '$prefix' (1 to 25)"
  done
done

for music in track_1 track_2 track_3 track_4 track_5 track_6 track_7 track_8 mainmenu world_map; do
  [[ -f $game/data/music/$music.ogg ]] || fail "data/music/$music.ogg"
done
exit $status
