#!/usr/bin/env bash
# Regenerates framework/platform/posix/windows_locales.inc from the Windows locale list: builds
# list_locales.cpp with MinGW-w64 and runs it under Wine in a throw-away prefix.
# Needs g++-mingw-w64-x86-64-posix and wine (scripts/install-deps.sh --generators).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out="$here/../../framework/platform/posix/windows_locales.inc"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

x86_64-w64-mingw32-g++ -std=c++17 -O1 -static -o "$work/list_locales.exe" "$here/list_locales.cpp"
WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" \
  wine "$work/list_locales.exe" > "$work/table.inc"
# Wine writes the console's line ends.
tr -d '\r' < "$work/table.inc" > "$out"
echo "wrote $(grep -c '^{' "$out") locales to $out"
