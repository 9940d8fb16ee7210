#!/usr/bin/env bash
# End-to-end: the gallery's edited grid (the lowest grid of the Grids page) edited in place as a
# person does it: three cells changed by double-click, typing, Enter, Down, Escape and a click
# elsewhere; then Ctrl+C on that grid hands out the text it shows, which must hold the new values.
# Usage: tests/e2e/grid_editors.sh [build-dir], with DISPLAY naming a running X server.
set -euo pipefail

build=$(realpath "${1:-build}")
here=$(cd "$(dirname "$0")" && pwd)
out="$build/e2e/gridedit"
rm -rf "$out"
mkdir -p "$out"
source "$here/lib.sh"

xy=$("$build/gallery" --targets | awk -F'\t' '$1 == "page" && $2 == "Grids" { print $3, $4 }')
check "the gallery has a Grids page" test -n "$xy"

unset KORVANE_DISPLAY
export KORVANE_SCHEME=classic  # the pictures compared are classic, whatever the desktop prefers
"$build/gallery" > "$out/gallery.log" 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
win=$(timeout 20 xdotool search --sync --onlyvisible --name "^Korvane gallery" | head -n1)
park() { xdotool mousemove --window "$win" 836 600; }
park
sleep 0.5
# shellcheck disable=SC2086
xdotool mousemove --window "$win" $xy click 1
shows_grids() { [ "$(xdotool getwindowname "$win")" = "Korvane gallery - Grids" ]; }
check "the Grids page comes up" wait_for 5 shows_grids

# The edited grid's cells in window coordinates: the page starts at (182, 70), the grid at (12, 394)
# in it, inside a 2-pixel border and a 22-pixel title row; columns 130, 150, 90, 140, 96 wide and
# rows 22 high, one pixel of grid line after each.
cell() {  # column row -> x y of the cell's middle
  local widths=(130 150 90 140 96) x=$((182 + 12 + 2)) c
  for ((c = 1; c < $1; c++)); do x=$((x + widths[c - 1] + 1)); done
  echo $((x + widths[$1 - 1] / 2)) $((70 + 394 + 2 + 23 * $2 + 11))
}
edit_cell() {  # column row: double-click it, as a person opens the editor
  # shellcheck disable=SC2046
  xdotool mousemove --window "$win" $(cell "$1" "$2") click --repeat 2 --delay 80 1
  sleep 0.4
}

# 1. Text of row 1: "Entry 1" gets a "X" at its end; Enter saves and opens row 2, Escape leaves.
edit_cell 1 1
xdotool key End type "X"
sleep 0.3
import -window "$win" "$out/editing-text.png"
xdotool key Return
sleep 0.3
xdotool key Escape
sleep 0.3
# 2. Number of row 2: cleared and typed anew; Down saves it and opens row 3; Escape leaves.
edit_cell 3 2
xdotool key End BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace type "12.34"
xdotool key Down
sleep 0.3
xdotool key Escape
sleep 0.3
# 3. Choice of row 3: "Held" becomes "Done" by typing its first letter; a click on another cell
# of the grid leaves the editor and saves it.
edit_cell 5 3
xdotool type "d"
sleep 0.3
import -window "$win" "$out/editing-choice.png"
# shellcheck disable=SC2046
xdotool mousemove --window "$win" $(cell 1 5) click 1
sleep 0.5
import -window "$win" "$out/after-edits.png"

printf 'not the grid' | xclip -selection clipboard
xdotool key ctrl+c
got() { xclip -o -selection clipboard 2>/dev/null | tr -d '\r' > "$out/clipboard.txt" && grep -q '^Text' "$out/clipboard.txt"; }
check "Ctrl+C hands out the edited grid's text" wait_for 10 got
row() { sed -n "$(($1 + 1))p" "$out/clipboard.txt" | cut -f "$2"; }
check "row 1 shows the typed text" test "$(row 1 1)" = "Entry 1X"
check "row 2 keeps its text (Escape without a change)" test "$(row 2 1)" = "Entry 2"
check "row 2 shows the typed number" test "$(row 2 3)" = "12.34"
check "row 3 keeps its number" test "$(row 3 3)" = "3.75"
check "row 3 shows the chosen item" test "$(row 3 5)" = "Done"
check "row 4 is untouched" test "$(row 4 5)" = "Open"

"$out/xclose" "$win"
if wait_for 10 bash -c "! kill -0 $pid 2>/dev/null"; then
  wait "$pid" && pass "closing the window ends the gallery with status 0" || fail "the gallery's exit status"
else
  fail "the gallery ends when its window is closed"
fi
trap - EXIT

if [ "$failures" -ne 0 ]; then
  echo "$failures grid editor check(s) failed; files in $out"
  exit 1
fi
echo "all grid editor checks passed"
