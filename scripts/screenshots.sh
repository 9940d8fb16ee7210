#!/usr/bin/env bash
# Takes the README's pictures from the real programs under Xvfb: the utility's window in English and
# in French, and the English window at the end of an update run against a throw-away package; then
# every page of the gallery, and its first page in the dark colour scheme.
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
# The gallery's pages, named as the gallery names them when it draws them without a window.
KORVANE_DISPLAY=headless "$build/gallery" --save-pages "$tmp" > "$tmp/pages"
gallery() {  # arguments...: starts the gallery and waits for its window
  LANG=en_US.UTF-8 "$build/gallery" "$@" &
  pid=$!
  win=$(timeout 20 xdotool search --sync --onlyvisible --name "^Korvane gallery" | head -n1)
  xdotool mousemove --window "$win" 836 600  # an empty corner: keys go to the window under it
  sleep 0.5
}
gallery
while read -r page; do
  import -window "$win" "$out/gallery-$(basename "$page")"
  xdotool key ctrl+Page_Down
  sleep 0.3
done < "$tmp/pages"
kill "$pid"
wait "$pid" 2>/dev/null || true
gallery --scheme Dark
import -window "$win" "$out/gallery-dark.png"
kill "$pid"
wait "$pid" 2>/dev/null || true
echo "pictures written to $out/"
