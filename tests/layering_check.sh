#!/usr/bin/env bash
# Keeps the layering rules, each failing with the offending include lines:
# - the engine never includes game code, and within engine/ and game/ only
#   engine/platform/ includes SDL;
# - game/devices, game/characters and game/ui never include game/screens, and know
#   the level only through their host interfaces: none includes game/play/TGame.h.
cd "$(dirname "$0")/.."
status=0

# rule NAME PATTERN DIR... : every include matching PATTERN under the folders breaks the rule.
rule() {
  local name=$1 pattern=$2; shift 2
  local hits
  if hits=$(grep -rnE "#\s*include\s*[<\"]($pattern)" "$@" 2>/dev/null) && [[ -n "$hits" ]]; then
    echo "$name:"; echo "$hits"; status=1
  fi
}

rule "engine/ includes game code" 'game/' engine/
if hits=$(grep -rnE '#\s*include\s*[<"]SDL' engine game 2>/dev/null | grep -v '^engine/platform/') && [[ -n "$hits" ]]; then
  echo "SDL included outside engine/platform/:"; echo "$hits"; status=1
fi
rule "devices, characters or the in-game interface include the screens" 'game/screens/' game/devices game/characters game/ui
rule "devices, characters or the in-game interface include the level (use its host)" 'game/play/TGame\.h' game/devices game/characters game/ui
exit $status
