#!/usr/bin/env bash
# Usage: determinism_test.sh SOURCE_DIR BIN_DIR
# Each generator of the sound data, run twice on the same input, gives the same bytes.
set -uo pipefail
src=$1
bin=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

# name | command, with OUT standing for the run's output folder
generators=(
  "effects|$bin/sfxgen $src/data/sounds/effects.sfx OUT"
  "voice|espeak-ng -v en-us+Annie -p 66 -s 165 -w OUT/said.wav Hello! && $bin/vorbispack OUT/said.wav OUT/said.ogg --trim --peak -4 --fade 4"
  "loop wrap|$bin/sfxgen $src/data/sounds/effects.sfx OUT && $bin/vorbispack OUT/kitchen/stove_process.wav OUT/loop.ogg --wrap 40000 --quality 0"
)
if [[ -x $bin/musicgen ]]; then
  generators+=("score|$bin/musicgen $src/data/music/mainmenu.score OUT/mainmenu.mid")
fi

for entry in "${generators[@]}"; do
  name=${entry%%|*}
  command=${entry#*|}
  for run in 1 2; do
    mkdir -p "$work/$run"
    if ! bash -c "${command//OUT/$work/$run}" >/dev/null; then
      echo "FAIL: $name: run $run failed"
      status=1
    fi
  done
  if ! diff -r "$work/1" "$work/2" >/dev/null; then
    echo "FAIL: $name: two runs differ"
    status=1
  fi
  [[ -n $(ls -A "$work/1") ]] || { echo "FAIL: $name: made nothing"; status=1; }
  rm -rf "$work/1" "$work/2"
done
exit $status
