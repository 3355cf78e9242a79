#!/usr/bin/env bash
# Installs the Debian packages of tools/debian-packages.txt that are missing.
# As root it runs apt-get itself; otherwise it prints the exact command and stops.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
mapfile -t wanted < <(grep -vE '^\s*(#|$)' "$here/debian-packages.txt")
missing=()
for pkg in "${wanted[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$pkg")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0
if [[ $(id -u) -eq 0 ]]; then
  echo "Installing missing Debian packages: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  # A fresh machine has no package lists yet.
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
  # ccache only speeds up rebuilds; a machine without it still builds.
  apt-get install -y -qq --no-install-recommends ccache >/dev/null 2>&1 || true
else
  echo "These Debian packages are missing: ${missing[*]}" >&2
  echo "Install them with:" >&2
  echo "  sudo apt-get install ${missing[*]}" >&2
  echo "then run this command again." >&2
  exit 1
fi
