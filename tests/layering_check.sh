#!/usr/bin/env bash
# Keeps the layering rules, each failing with the offending include lines:
# - the engine never includes game code, and within engine/ and game/ only
#   engine/platform/ includes SDL or the Windows API;
# - game/data includes nothing of the game above it;
# - game/shell includes only game/data of the game;
# - game/devices, game/characters and game/ui never include game/play or
#   game/screens: they know the level only through their host interfaces;
# - game/devices never includes game/characters or game/ui: the walking figure
#   (TBody) is a device's object, and what the clients and the in-game interface
#   ask of the devices are interfaces of the devices (PlaceClient, StaffHiring, ...);
# - game/play never includes game/screens: the screens include the game manager,
#   and the level makes them through the ScreenFactory the programs install;
# - game/screens includes nothing of game/play but the game manager's interface
#   and the ScreenFactory it installs;
# - every program built on the game's application (Kivo::GameApp) calls
#   GameScreens::InstallScreens, the one start-up call that installs the screens.
cd "$(dirname "$0")/.."
status=0

# rule NAME PATTERN [ALLOWED] -- DIR... : every include matching PATTERN under the
# folders breaks the rule, unless it also matches ALLOWED.
rule() {
  local name=$1 pattern=$2 allowed=$3; shift 3
  local hits
  hits=$(grep -rnE "#\s*include\s*[<\"]($pattern)" "$@" 2>/dev/null)
  if [[ -n "$allowed" && -n "$hits" ]]; then hits=$(grep -vE "#\s*include\s*[<\"]($allowed)[\">]" <<<"$hits"); fi
  if [[ -n "$hits" ]]; then
    echo "$name:"; echo "$hits"; status=1
  fi
}

rule "engine/ includes game code" 'game/' '' engine/
if hits=$(grep -rnE '#\s*include\s*[<"]SDL' engine game 2>/dev/null | grep -v '^engine/platform/') && [[ -n "$hits" ]]; then
  echo "SDL included outside engine/platform/:"; echo "$hits"; status=1
fi
if hits=$(grep -rnE '#\s*include\s*[<"](windows|winsock2|ws2tcpip|shlobj|shellapi|dbghelp|io)\.h' engine game 2>/dev/null |
          grep -v '^engine/platform/') && [[ -n "$hits" ]]; then
  echo "The Windows API included outside engine/platform/:"; echo "$hits"; status=1
fi
rule "game/data includes the game above it" 'game/(shell|devices|characters|ui|play|screens)/' '' game/data
rule "game/shell includes more of the game than game/data" 'game/(devices|characters|ui|play|screens)/' '' game/shell
rule "devices, characters or the in-game interface include the level or the screens (use the host interfaces)" \
  'game/(play|screens)/' '' game/devices game/characters game/ui
rule "game/devices includes the characters or the in-game interface" 'game/(characters|ui)/' '' game/devices
rule "game/play includes the screens (make them through the ScreenFactory)" 'game/screens/' '' game/play
rule "game/screens includes level internals (only the game manager's interface and the ScreenFactory)" 'game/play/' \
  'game/play/(GameManager|ScreenFactory)\.h' game/screens
forgot=""
for program in $(grep -rlE 'public\s+(Kivo::)?GameApp\b' tools bench 2>/dev/null); do
  grep -q 'GameScreens::InstallScreens(' "$program" || forgot+="$program: a Kivo::GameApp without GameScreens::InstallScreens"$'\n'
done
if [[ -n "$forgot" ]]; then
  echo "programs that never install the game's screens:"; printf '%s' "$forgot"; status=1
fi
exit $status
