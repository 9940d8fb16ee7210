#!/usr/bin/env bash
# Takes the README's pictures from the real program under Xvfb: the window in English and in
# French, and the English window at the end of an update run against a throw-away package.
# Usage: scripts/screenshots.sh [build-dir]
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
cmake --build "$build" --target driverupdate >/dev/null
out=docs
tmp=$(mktemp -d)
exec 3> >(cat > "$tmp/display")
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$tmp"' EXIT
for _ in $(seq 50); do [ -s "$tmp/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$tmp/display")"
unset KORVANE_DISPLAY

pkg="$tmp/c/Drivers/KeyDriver"
mkdir -p "$pkg"
touch "$pkg/updsspd.exe"
printf '#!/bin/sh\nsleep 1\n' > "$pkg/sdi759.exe"
chmod +x "$pkg/sdi759.exe"

capture() {  # language file [run]
  DRIVE_C="$tmp/c" LANG="$1" "$build/driverupdate" &
  local pid=$!
  local win
  win=$(timeout 20 xdotool search --sync --onlyvisible --name "^Update USB Protection Key Driver" | head -n1)
  sleep 0.5
  if [ "${3:-}" = run ]; then
    xdotool mousemove --window "$win" 229 173 click 1
    sleep 8
  fi
  import -window "$win" "$out/$2"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
}

capture en_US.UTF-8 screenshot-en.png
capture fr_FR.UTF-8 screenshot-fr.png
capture en_US.UTF-8 screenshot-en-done.png run
echo "pictures written to $out/"
