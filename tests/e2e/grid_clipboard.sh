#!/usr/bin/env bash
# End-to-end: Ctrl+C in the gallery's grid puts the grid's text on the X clipboard, where another
# program reads exactly that text (UTF-8 there). The lower grid of the Grids page has the focus
# when the page shows; its 50 rows are "Item <r>", 3 x r, and a note cycling done, open, held.
# Then the same for grid_probe's grid, whose cells hold a NUL and a character of two code units.
# Usage: tests/e2e/grid_clipboard.sh [build-dir], with DISPLAY naming a running X server.
set -euo pipefail

build=$(realpath "${1:-build}")
here=$(cd "$(dirname "$0")" && pwd)
out="$build/e2e/grid"
rm -rf "$out"
mkdir -p "$out"
source "$here/lib.sh"

# The text the grid exports, written out from its rows: a TAB after every cell, CR LF after every row.
{
  printf 'Item\tQuantity\tNote \xe2\x80\x94 \xc3\xa9\tAction\t\r\n'
  notes=(done open held)
  for r in $(seq 1 50); do
    printf 'Item %d\t%d\t%s\t\t\r\n' "$r" $((3 * r)) "${notes[$((r % 3))]}"
  done
} > "$out/expected.txt"

xy=$("$build/gallery" --targets | awk -F'\t' '$1 == "page" && $2 == "Grids" { print $3, $4 }')
check "the gallery has a Grids page" test -n "$xy"

unset KORVANE_DISPLAY
export KORVANE_SCHEME=classic  # the pictures compared are classic, whatever the desktop prefers
"$build/gallery" > "$out/gallery.log" 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
win=$(timeout 20 xdotool search --sync --onlyvisible --name "^Korvane gallery" | head -n1)
# Keys go to the window under the pointer on a server without a window manager.
park() { xdotool mousemove --window "$win" 836 600; }
park
sleep 0.5
# shellcheck disable=SC2086
xdotool mousemove --window "$win" $xy click 1
park
shows_grids() { [ "$(xdotool getwindowname "$win")" = "Korvane gallery - Grids" ]; }
check "the Grids page comes up" wait_for 5 shows_grids

printf 'not the grid' | xclip -selection clipboard
xdotool key ctrl+c
copied() { xclip -o -selection clipboard > "$out/clipboard.txt" 2>/dev/null && cmp -s "$out/clipboard.txt" "$out/expected.txt"; }
check "after Ctrl+C another program reads exactly the grid's text" wait_for 10 copied
if ! copied; then diff <(tr -d '\r' < "$out/expected.txt") <(tr -d '\r' < "$out/clipboard.txt") | head -n 10 || true; fi
sleep 0.5
import -window "$win" "$out/after-copy.png"

# Another Ctrl+Shift+C exports nothing: what the clipboard holds stays.
printf 'kept' | xclip -selection clipboard
xdotool key ctrl+shift+c
sleep 0.6
check "Ctrl+Shift+C leaves the clipboard alone" test "$(xclip -o -selection clipboard)" = kept

"$out/xclose" "$win"
if wait_for 10 bash -c "! kill -0 $pid 2>/dev/null"; then
  wait "$pid" && pass "closing the window ends the gallery with status 0" || fail "the gallery's exit status"
else
  fail "the gallery ends when its window is closed"
fi
trap - EXIT

# --- the probe's grid: a NUL in a cell, a marker cut through a character of two code units ---------
# The desktop gets the whole text: the NUL as it is (UTF-8 carries it), the cut character whole.
printf 'Name\tNote\t\r\na\0b\tend\t\r\nTagtail\t\xc3\xa9t\xc3\xa9\t\r\n' > "$out/probe-expected.txt"
"$build/grid_probe" > "$out/probe.log" 2>&1 &
probe=$!
trap 'kill $probe 2>/dev/null || true' EXIT
pwin=$(timeout 20 xdotool search --sync --onlyvisible --name "^Grid probe$" | head -n1)
xdotool mousemove --window "$pwin" 160 60
sleep 0.5
printf 'not the probe' | xclip -selection clipboard
xdotool key ctrl+c
probe_copied() {
  xclip -o -selection clipboard > "$out/probe-clipboard.txt" 2>/dev/null && cmp -s "$out/probe-clipboard.txt" "$out/probe-expected.txt"
}
check "another program reads the probe's whole text, its NUL included" wait_for 10 probe_copied
if ! probe_copied; then od -c "$out/probe-clipboard.txt" | head -n 8 || true; fi
"$out/xclose" "$pwin"
wait_for 10 bash -c "! kill -0 $probe 2>/dev/null" || kill "$probe" 2>/dev/null || true
trap - EXIT

if [ "$failures" -ne 0 ]; then
  echo "$failures grid clipboard check(s) failed; files in $out"
  exit 1
fi
echo "all grid clipboard checks passed"
