#!/usr/bin/env bash
# Usage: check_sound_files.sh BIN_DIR GAME_DIR
# Every file that GAME_DIR/data/properties/sound.xml names is in the data set:
# each effect (as .wav, .ogg or .au), each voice folder with every kind's
# prefix, and the music the game loads. sound.xml is read through the
# engine's XML parser (xmldump), so a file the parser would not see counts as
# missing; the music through the music library's decoder (musicprobe).
set -uo pipefail
xmldump=$1/xmldump
musicprobe=$1/musicprobe
game=$2
status=0
fail() { echo "$*"; status=1; }

dump=$("$xmldump" "$game/data/properties/sound.xml") || { echo "sound.xml unreadable"; exit 1; }
attr() { tr '\t' '\n' <<<"$1" | sed -n "s/^$2=//p"; }

effects=0
while IFS= read -r line; do
  name=$(cut -f3 <<<"$line")
  file=$(attr "$line" file)
  effects=$((effects + 1))
  [[ -n $file ]] || { fail "missing: $name has no file"; continue; }
  [[ -f $game/$file.wav || -f $game/$file.ogg || -f $game/$file.au ]] || fail "missing: $name: $file"
done < <(grep -P '^1\tVolumes/Sounds/Sfx\t' <<<"$dump")
[[ $effects -eq 52 ]] || fail "missing: 52 effects, found $effects"

clients=$(grep -P '^1\tVolumes/Sounds\tClients\t' <<<"$dump")
[[ $(grep -c . <<<"$clients") -eq 1 ]] || fail "bad: not one Clients element"
prefixes=()
for key in hello_str leave_str menu_str status_str succeed_str long_succeed_str; do
  prefix=$(attr "$clients" $key)
  [[ -n $prefix ]] || fail "missing: Clients $key"
  prefixes+=("$prefix")
done

types=$(grep -P '^1\tVolumes/Sounds\tClientTypes\t' <<<"$dump")
for n in $(seq 1 10); do
  folder=$(attr "$types" Type_$n)
  [[ -n $folder && -d $game/$folder ]] || { fail "missing: voice folder Type_$n '$folder'"; continue; }
  for kind in "${!prefixes[@]}"; do
    prefix=${prefixes[$kind]}
    count=0
    for path in "$game/$folder"/*.ogg; do
      [[ -e $path ]] || continue
      base=$(basename "$path")
      if [[ $base == *"$prefix"* ]]; then
        rest=${base#*"$prefix"}
        [[ $rest == _* ]] && fail "bad: $folder/$base: '$prefix' followed by '_'"
        [[ $base == "$prefix"* ]] || fail "bad: $folder/$base: '$prefix' inside another kind's name"
        [[ $base == "$prefix"* ]] && count=$((count + 1))
      fi
    done
    [[ $count -ge 1 && $count -le 25 ]] || fail "bad: $folder: $count voices with prefix '$prefix' (1 to 25)"
  done
done

for music in track_1 track_2 track_3 track_4 track_5 track_6 track_7 track_8 mainmenu world_map; do
  file=$game/data/music/$music.ogg
  [[ -f $file ]] || { fail "missing: data/music/$music.ogg"; continue; }
  read -r _ seconds _ _ peak seam nearby < <("$musicprobe" "$file")
  # A seam well above the steps around it is a click.
  awk -v s="$seconds" -v p="$peak" -v seam="$seam" -v near="$nearby" \
    'BEGIN { exit !(s >= 60 && s <= 120 && p < -0.5 && seam <= 4 * near + 256) }' ||
    fail "bad loop: data/music/$music.ogg: $seconds s, peak $peak dBFS, seam $seam, nearby steps $nearby"
done
exit $status
