#!/usr/bin/env bash
# End-to-end: a combo box's list and a menu stay open on a real X server until a click outside,
# both on a bare server (kiosks, tiling setups, these tests) and under a window manager (openbox,
# on a server of this script's own). Each pop-up is opened with the mouse, looked at after a while
# (still open, its window mapped, its items on the screen), then closed by a click outside it.
# Usage: tests/e2e/popups.sh [build-dir], with DISPLAY naming a running X server without a window
# manager (run.sh starts one). Pictures and logs are kept in <build-dir>/e2e/popups/.
set -euo pipefail

build=$(realpath "${1:-build}")
here=$(cd "$(dirname "$0")" && pwd)
out="$build/e2e/popups"
rm -rf "$out"
mkdir -p "$out"
source "$here/lib.sh"
unset KORVANE_DISPLAY
export KORVANE_SCHEME=classic  # the pictures compared are classic, whatever the desktop prefers

pid=""
xvfb=""
wm=""
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  [ -n "$wm" ] && kill "$wm" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT

# The probe's layout (tests/e2e/popup_probe.cpp), in its client area: the menu bar's "File" item,
# the combo box, an empty spot, and where each pop-up shows its items (empty while both are closed).
file_item="20 10"
combo="245 51"
outside="60 200"
menu_area="8 26 60 50"    # x y w h
list_area="174 68 100 60"

popup_windows() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -vx "$win" | wc -l; }
no_popup() { [ "$(popup_windows)" -eq 0 ]; }
said() { grep -qx "$1" "$out/$label.log"; }
not_said() { ! grep -q "$1" "$out/$label.log"; }
shot() { import -window root "$out/$label-$1.png"; }  # the screen: pop-ups are windows of their own
ink_at() {  # test picture "x y w h" in client coordinates
  local x y w h
  read -r x y w h <<< "$3"
  "$1" "$out/$label-$2.png" "$w" "$h" $((X + x)) $((Y + y))
}
click() {  # "x y" in the client area
  # shellcheck disable=SC2086
  xdotool mousemove --window "$win" $1 click 1
}

rounds() {  # label: opens and closes each pop-up once
  label=$1
  "$build/popup_probe" > "$out/$label.log" 2>&1 &
  pid=$!
  win=$(timeout 20 xdotool search --sync --onlyvisible --name "^Pop-up probe$" | head -n1)
  eval "$(xdotool getwindowgeometry --shell "$win")"  # X, Y: the client area on the screen

  click "$combo"
  sleep 0.5
  shot list
  check "$label: the combo box's list opened" said dropdown
  check "$label: half a second later it is still open" not_said closeup
  check "$label: its window is mapped" test "$(popup_windows)" -eq 1
  check "$label: it shows its items" ink_at has_ink list "$list_area"
  click "$outside"
  check "$label: a click outside closes it" wait_for 5 said closeup
  check "$label: its window is gone" wait_for 5 no_popup
  shot closed
  check "$label: its items are gone from the screen" ink_at no_ink closed "$list_area"
  check "$label: nothing shows where the menu opens" ink_at no_ink closed "$menu_area"

  click "$file_item"
  sleep 0.5
  shot menu
  check "$label: half a second after a click on File its menu is still mapped" test "$(popup_windows)" -eq 1
  check "$label: the menu shows its items" ink_at has_ink menu "$menu_area"
  click "$outside"
  check "$label: a click outside closes the menu" wait_for 5 no_popup
  check "$label: and no item ran" not_said menu

  "$out/xclose" "$win"
  if wait_for 10 bash -c "! kill -0 $pid 2>/dev/null"; then
    wait "$pid" && pass "$label: the probe ends with status 0" || fail "$label: the probe's exit status"
  else
    fail "$label: the probe ends when its window is closed"
  fi
  pid=""
}

echo "Pop-ups on a bare X server"
rounds bare

echo "Pop-ups under a window manager"
if ! command -v openbox > /dev/null; then
  fail "openbox is not installed (scripts/install-deps.sh installs it)"
else
  exec 4> >(cat > "$out/display")
  Xvfb -displayfd 4 -screen 0 1024x768x24 -nolisten tcp > "$out/xvfb.log" 2>&1 &
  xvfb=$!
  for _ in $(seq 50); do [ -s "$out/display" ] && break; sleep 0.1; done
  export DISPLAY=":$(head -n1 "$out/display")"
  # Windows mapped before it manages the screen would not be framed: wait until it is up.
  openbox --sm-disable --startup "touch $out/openbox-up" > "$out/openbox.log" 2>&1 &
  wm=$!
  check "openbox starts" wait_for 10 test -e "$out/openbox-up"
  rounds openbox
fi

echo
if [ "$failures" -ne 0 ]; then
  echo "$failures pop-up check(s) failed; pictures in $out"
  exit 1
fi
echo "all pop-up checks passed; pictures in $out"
