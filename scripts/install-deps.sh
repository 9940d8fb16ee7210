#!/usr/bin/env bash
# Installs what building, running and testing need on Debian 12. Safe to run again: packages
# already present are not fetched twice.
set -euo pipefail

packages=(
  build-essential cmake pkg-config git
  libsdl2-dev libfreetype-dev libfontconfig-dev libpng-dev zlib1g-dev fonts-liberation
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool imagemagick findutils
  clang libclang-rt-14-dev
)
if [ "${1:-}" = "--run-only" ]; then
  packages=(build-essential cmake pkg-config libsdl2-dev libfreetype-dev libfontconfig-dev libpng-dev
            zlib1g-dev fonts-liberation googletest libgtest-dev libbenchmark-dev)
elif [ "${1:-}" = "--generators" ]; then
  # tools/windows_locales/generate.sh: a Windows program run under Wine.
  packages=(g++-mingw-w64-x86-64-posix wine wine64)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages: ${missing[*]} (run as root to install them)" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
