#!/usr/bin/env bash
# Usage: generators_deterministic.sh SOURCE_DIR BIN_DIR
# Every generator of the data set runs twice into fresh folders (the two runs side by
# side) and each pair of folders is compared in one step: the same files, the same bytes.
set -euo pipefail
src=$1
bin=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

settings=$src/data/properties/settings.xml:$src/data/properties/settings_ingame.xml
# name | command, with OUT standing for the run's output folder
generators=(
  "artgen|$bin/artgen $settings OUT OUT/index.txt $src/data/art/*.xml"
  "fontgen|$bin/fontgen $src/data/fonts/fonts.xml OUT OUT/index.txt"
  "levelgen|$bin/levelgen $src/data/levels/story.design $src/data/properties/settings_ingame.xml OUT"
  "particlegen|$bin/particlegen OUT"
  "sfxgen|$bin/sfxgen $src/data/sounds/effects.sfx OUT"
  "vorbispack|$bin/sfxgen $src/data/sounds/effects.sfx OUT && $bin/vorbispack OUT/kitchen/stove_process.wav OUT/loop.ogg --wrap 40000 --quality 0"
  "musicgen|for score in $src/data/music/*.score; do $bin/musicgen \$score OUT/\$(basename \$score .score).mid; done"
)

status=0
for entry in "${generators[@]}"; do
  name=${entry%%|*}
  command=${entry#*|}
  pids=()
  for run in first second; do
    mkdir -p "$work/$name/$run"
    bash -c "${command//OUT/$work/$name/$run}" >"$work/$name/$run.log" 2>&1 &
    pids+=($!)
  done
  for run in 0 1; do
    wait "${pids[$run]}" || { echo "FAIL: $name: run $((run + 1)) failed:"; cat "$work/$name"/*.log; status=1; continue 2; }
  done
  files=$(find "$work/$name/first" -type f | wc -l)
  if [ "$files" -eq 0 ]; then
    echo "FAIL: $name: made nothing"; status=1
  elif ! diff -rq "$work/$name/first" "$work/$name/second"; then
    echo "FAIL: $name: two runs differ"; status=1
  else
    echo "$name: $files files identical on two runs"
  fi
  rm -rf "${work:?}/$name"
done
exit $status
