#!/usr/bin/env bash
# The utility and the gallery with real assistive technology: a private session bus, the AT-SPI bus
# launcher, Orca with its speech off (its debug log keeps what it would say) and pyatspi driving
# the windows (atspi_utility.py, atspi_gallery.py).
# Usage: tests/e2e/accessibility.sh [build-dir]. Logs are kept in <build-dir>/e2e/a11y/.
set -euo pipefail

build=$(realpath "${1:-build}")
here=$(cd "$(dirname "$0")" && pwd)
out="$build/e2e/a11y"
rm -rf "$out"
mkdir -p "$out/orca-prefs" "$out/c/pkg"
touch "$out/c/pkg/updsspd.exe"
printf '#!/bin/sh\nprintf "%%s\\n" "$@" > "$0.args"\n' > "$out/c/pkg/sdi759.exe"
chmod +x "$out/c/pkg/sdi759.exe"

if [ -z "${KORVANE_A11Y_INNER:-}" ]; then
  # An X server and a session bus of our own, then this script again inside them.
  exec env KORVANE_A11Y_INNER=1 xvfb-run -a -s "-screen 0 1024x768x24" \
    dbus-run-session -- "$0" "$build" 2> >(grep -v 'fd limit' >&2)
fi

pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; }
trap cleanup EXIT

/usr/libexec/at-spi-bus-launcher --launch-immediately > "$out/bus.log" 2>&1 &
pids+=($!)
sleep 1
orca --replace -d speech -u "$out/orca-prefs" --debug-file "$out/orca.log" > "$out/orca.out" 2>&1 &
pids+=($!)
sleep 4
DRIVE_C="$out/c" LANG=en_US.UTF-8 LC_ALL= LC_MESSAGES= "$build/driverupdate" > "$out/app.log" 2>&1 &
app=$!
pids+=($app)
win=$(timeout 20 xdotool search --sync --onlyvisible --name "^Update USB Protection Key Driver" | head -n1)
xdotool windowactivate "$win" 2>/dev/null || true
xdotool windowfocus "$win"
sleep 1

failures=0
/usr/bin/python3 "$here/atspi_utility.py" "$out/c/pkg/sdi759.exe.args" || failures=$((failures + 1))
sleep 1
spoken() { grep -a 'SPEECH OUTPUT:' "$out/orca.log" > "$out/speech.txt" || true; grep -qF -- "$1" "$out/speech.txt"; }
for said in "Update USB Protection Key Driver (Windows XP / Vista / Seven / 8 / 8.1 / 10) dialog" \
            ">> push button" "Cleanup...Ok" "Install driver...Ok"; do
  if spoken "$said"; then echo "ok   Orca said: $said"; else echo "FAIL Orca did not say: $said"; failures=$((failures + 1)); fi
done
kill "$app" 2>/dev/null || true

# The gallery under the same reader: every page walked, Tab heard, the huge grid and list read.
"$build/gallery" > "$out/gallery.log" 2>&1 &
gallery=$!
pids+=($gallery)
win=$(timeout 20 xdotool search --sync --onlyvisible --name "^Korvane gallery" | head -n1)
xdotool windowactivate "$win" 2>/dev/null || true
xdotool windowfocus "$win"
# Keys go to the window under the pointer without a window manager: a corner empty on every page.
xdotool mousemove --window "$win" 836 600
sleep 1
/usr/bin/python3 "$here/atspi_gallery.py" "$out/orca.log" || failures=$((failures + 1))
kill "$gallery" 2>/dev/null || true
if [ "$failures" -ne 0 ]; then
  echo "$failures accessibility check group(s) failed; logs in $out"
  exit 1
fi
echo "all accessibility checks passed"
