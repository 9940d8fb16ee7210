#!/usr/bin/env bash
# Takes the README's pictures from the real programs under Xvfb: the utility's window in English and
# in French, and the English window at the end of an update run against a throw-away package; then
# every page and sheet of the gallery, its menu open, and its first page in the dark colour scheme.
# Usage: scripts/screenshots.sh [build-dir]
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
cmake --build "$build" --target driverupdate gallery >/dev/null
out=docs
tmp=$(mktemp -d)
exec 3> >(cat > "$tmp/display")
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$tmp"' EXIT
for _ in $(seq 50); do [ -s "$tmp/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$tmp/display")"
unset KORVANE_DISPLAY
export KORVANE_SCHEME=classic  # the pictures compared are classic, whatever the desktop prefers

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
# The gallery's pages, every sheet and the open menu, drawn without a window as the window shows
# them (the end-to-end test holds the two the same); the first page again in the dark scheme.
rm -f "$out"/gallery-*.png
KORVANE_DISPLAY=headless "$build/gallery" --save-pages "$tmp" > "$tmp/pages"
while read -r page; do cp "$page" "$out/gallery-$(basename "$page")"; done < "$tmp/pages"
mkdir -p "$tmp/dark"
KORVANE_DISPLAY=headless "$build/gallery" --scheme dark --save-pages "$tmp/dark" > "$tmp/dark-pages"
cp "$(head -n1 "$tmp/dark-pages")" "$out/gallery-dark.png"
echo "pictures written to $out/"
