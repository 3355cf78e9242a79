#!/usr/bin/env bash
# Usage: render.sh MUSICGEN VORBISPACK [SCORE...]
# Renders each score (default: every *.score here) to <name>.ogg beside it:
# the form played once through FluidSynth with the General MIDI sound font,
# and what rings on past its end mixed back into its start, as it sounds when
# the loop comes round again, so the loop has no seam.
set -euo pipefail
musicgen=$1
vorbispack=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
font=${KIVO_SOUND_FONT:-/usr/share/sounds/sf2/FluidR3_GM.sf2}
command -v fluidsynth >/dev/null || { echo "render.sh: fluidsynth is missing (apt-get install fluidsynth)"; exit 1; }
[[ -f $font ]] || { echo "render.sh: no sound font at $font (apt-get install fluid-soundfont-gm)"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
scores=("$@")
[[ ${#scores[@]} -gt 0 ]] || scores=("$here"/*.score)
for score in "${scores[@]}"; do
  name=$(basename "$score" .score)
  "$musicgen" "$score" "$work/$name.mid"
  frames=$("$musicgen" "$score" --frames)
  # The score's "loudness" line: its RMS level, so the loops sit level with each other.
  loudness=$(sed -n 's/^loudness  *\(-[0-9.]*\).*/\1/p' "$score")
  fluidsynth -ni -q -g 0.5 -r 44100 -O s16 -T wav -F "$work/$name.wav" "$font" "$work/$name.mid" >/dev/null
  "$vorbispack" "$work/$name.wav" "$here/$name.ogg" --wrap "$frames" --peak -2.5 --loudness "${loudness:--19}" --quality 0
  echo "$name.ogg: $(stat -c %s "$here/$name.ogg") bytes"
done
