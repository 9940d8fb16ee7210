#!/usr/bin/env bash
# End-to-end: the gallery in a real window, driven with xdotool. Every page is visited with the
# keyboard and then with the mouse; both pictures of a page must be the same, and the same as the
# page drawn without a window. A few live values, the colour schemes and the language switch are
# tried on the way. Pictures are kept in <build-dir>/e2e/gallery/.
# Usage: tests/e2e/gallery.sh [build-dir], with DISPLAY naming a running X server (run.sh starts one).
set -euo pipefail

build=$(realpath "${1:-build}")
here=$(cd "$(dirname "$0")" && pwd)
out="$build/e2e/gallery"
rm -rf "$out"
mkdir -p "$out/headless"
source "$here/lib.sh"

# Where a person clicks, and every page drawn without a window, from the gallery itself.
"$build/gallery" --targets > "$out/targets.tsv"
KORVANE_DISPLAY=headless "$build/gallery" --save-pages "$out/headless" > "$out/headless.list"
mapfile -t names < <(awk -F'\t' '$1 == "page" { print $2 }' "$out/targets.tsv")
target() {  # kind caption: "x y" of its centre
  awk -F'\t' -v k="$1" -v n="$2" '$1 == k && $2 == n { print $3, $4 }' "$out/targets.tsv"
}
count=${#names[@]}
check "the gallery lists its pages ($count)" test "$count" -ge 8

unset KORVANE_DISPLAY
export KORVANE_SCHEME=classic  # the pictures compared are classic, whatever the desktop prefers
"$build/gallery" > "$out/gallery.log" 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
win=$(timeout 20 xdotool search --sync --onlyvisible --name "^Korvane gallery" | head -n1)
# Keys go to the window under the pointer on a server without a window manager; this corner of
# the page is empty on every page.
park() { xdotool mousemove --window "$win" 836 600; }
park
sleep 0.5

shows() { [ "$(xdotool getwindowname "$win")" = "Korvane gallery - $1" ]; }
shot() { sleep 0.3; import -window "$win" "$out/$1.png"; }
same() { [ "$(compare -metric AE "$1" "$2" null: 2>&1)" = 0 ]; }
differ() { ! same "$1" "$2"; }
click() {  # kind caption
  local xy
  xy=$(target "$1" "$2")
  # shellcheck disable=SC2086
  xdotool mousemove --window "$win" $xy click 1
  park
}
number() { printf '%02d' "$1"; }
page_number() {  # caption: its number on the switcher, as the pictures are named
  local i
  for i in "${!names[@]}"; do [ "${names[$i]}" = "$1" ] && number $((i + 1)) && return; done
}

echo "Every page by the keyboard"
for i in $(seq 0 $((count - 1))); do
  n=$(number $((i + 1)))
  check "page $n (${names[$i]}) comes up" wait_for 5 shows "${names[$i]}"
  shot "keys-$n"
  xdotool key ctrl+Page_Down
done
check "Ctrl+PgDn from the last page comes round to the first" wait_for 5 shows "${names[0]}"
xdotool key ctrl+Page_Up
check "Ctrl+PgUp from the first page goes to the last" wait_for 5 shows "${names[$((count - 1))]}"
xdotool key ctrl+3
check "Ctrl+3 shows the third page" wait_for 5 shows "${names[2]}"

echo "Every page by the mouse, last to first"
for i in $(seq $((count - 1)) -1 0); do
  n=$(number $((i + 1)))
  click page "${names[$i]}"
  check "a click on \"${names[$i]}\" shows its page" wait_for 5 shows "${names[$i]}"
  shot "mouse-$n"
  check "page $n looks the same reached by the mouse as by the keyboard" same "$out/keys-$n.png" "$out/mouse-$n.png"
  check "page $n in the window is exactly the page drawn without one" \
    same "$out/keys-$n.png" "$(ls "$out"/headless/"$n"-*.png)"
done
distinct=$(for f in "$out"/keys-*.png; do convert "$f" rgb:- | md5sum; done | sort -u | wc -l)
check "every page looks different from every other" test "$distinct" -eq "$count"

echo "Live values"
# The first page is the edits page; its first numeric edit holds the focus with its text selected.
xdotool type --delay 50 "0907"
shot edits-typed
check "typing into the numeric edit changes the page" differ "$out/keys-01.png" "$out/edits-typed.png"

click page Actions
xdotool key ctrl+h
shot actions-ran
check "Ctrl+H runs its action: the status line and the count change" \
  differ "$out/keys-$(page_number Actions).png" "$out/actions-ran.png"

echo "Colour schemes and languages"
click page Buttons
shot buttons-classic
for scheme in Dark "High contrast"; do
  click scheme "$scheme"
  shot "buttons-${scheme// /-}"
  check "the $scheme scheme changes every colour" differ "$out/buttons-classic.png" "$out/buttons-${scheme// /-}.png"
done
dark=$(convert "$out/buttons-Dark.png" -colorspace gray -format "%[fx:mean]" info:)
check "the dark scheme is dark" awk -v m="$dark" 'BEGIN { exit !(m < 0.35) }'
click scheme Classic
click page Buttons  # the focus left the page for the scheme's button
shot buttons-classic-again
check "back to the classic scheme, the page is as it was" same "$out/buttons-classic.png" "$out/buttons-classic-again.png"

click page "Status label"
shot status-english
click language "Français"
shot status-french
check "in French the utility's captions change" differ "$out/status-english.png" "$out/status-french.png"
click language English
click page "Status label"
shot status-english-again
check "back in English, the page is as it was" same "$out/status-english.png" "$out/status-english-again.png"

"$out/xclose" "$win"
if wait_for 10 bash -c "! kill -0 $pid 2>/dev/null"; then
  wait "$pid" && pass "closing the window ends the gallery with status 0" || fail "the gallery's exit status"
else
  fail "the gallery ends when its window is closed"
fi
trap - EXIT

echo
if [ "$failures" -ne 0 ]; then
  echo "$failures gallery check(s) failed; pictures in $out"
  exit 1
fi
echo "all gallery checks passed; pictures in $out"
