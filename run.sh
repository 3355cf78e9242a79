#!/usr/bin/env bash
# Builds the project and starts the game on the shipped data.
set -euo pipefail
cd "$(dirname "$0")"
tools/ensure-packages.sh
cmake --preset default >/dev/null
cmake --build --preset default
program=build/bin/zumbrel
exec "$program" "$@"
