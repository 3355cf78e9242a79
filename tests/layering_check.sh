#!/usr/bin/env bash
# Keeps the two layering rules: the engine never includes game code, and
# within engine/ and game/ only engine/platform/ includes SDL.
cd "$(dirname "$0")/.."
status=0
if hits=$(grep -rnE '#\s*include\s*[<"]game/' engine/ 2>/dev/null) && [[ -n "$hits" ]]; then
  echo "engine/ includes game code:"; echo "$hits"; status=1
fi
if hits=$(grep -rnE '#\s*include\s*[<"]SDL' engine game 2>/dev/null | grep -v '^engine/platform/') && [[ -n "$hits" ]]; then
  echo "SDL included outside engine/platform/:"; echo "$hits"; status=1
fi
exit $status
