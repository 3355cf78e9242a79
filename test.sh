#!/usr/bin/env bash
# Builds everything in the default preset and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
tools/ensure-packages.sh
cmake --preset default >/dev/null
cmake --build --preset default
ctest --preset default "$@"
