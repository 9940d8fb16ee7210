#!/usr/bin/env bash
# End-to-end tests: the real driverupdate under Xvfb, driven from outside with xdotool, against a
# throw-away folder tree mapped as drive C: whose programs record how they were called; then the
# gallery (gallery.sh).
# Usage: tests/e2e/run.sh [build-dir]. Screenshots are kept in <build-dir>/e2e/.
set -euo pipefail

build=$(realpath "${1:-build}")
here=$(cd "$(dirname "$0")" && pwd)
app="$build/driverupdate"
out="$build/e2e"
rm -rf "$out"
mkdir -p "$out"
source "$here/lib.sh"

# --- an X server of our own ------------------------------------------------------------------
exec 3> >(cat > "$out/display")
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp > "$out/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 50); do [ -s "$out/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$out/display")"
unset KORVANE_DISPLAY
export KORVANE_SCHEME=classic  # the pictures compared are classic, whatever the desktop prefers

tmp=$(mktemp -d)
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  chmod -R u+rwx "$tmp" 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT

# --- helpers -----------------------------------------------------------------------------------
title='Update USB Protection Key Driver (Windows XP / Vista / Seven / 8 / 8.1 / 10)'

recording_program() {  # path: a program that writes its arguments to path.args
  printf '#!/bin/sh\nprintf "%%s\\n" "$@" > "$0.args"\n' > "$1"
  chmod +x "$1"
}

start_app() {  # drive language
  DRIVE_C="$1" LANG="$2" LC_ALL= LC_MESSAGES= "$app" > "$out/app-$2.log" 2>&1 &
  app_pid=$!
  win=$(timeout 20 xdotool search --sync --onlyvisible --name "^Update USB Protection Key Driver" | head -n1)
  # Keys go to the window under the pointer on a server without a window manager.
  xdotool mousemove --window "$win" 400 280
  sleep 0.5
}

shot() { import -window "$win" "$out/$1.png"; }

# --- an English update run ----------------------------------------------------------------------
echo "English run"
drive="$tmp/c"
pkg="$drive/Program Files/Key Pkg"
mkdir -p "$pkg" "$drive/Windows/System32" "$drive/Users/Public/Documents"
touch "$pkg/updsspd.exe"
recording_program "$pkg/sdi759.exe"
recording_program "$pkg/clean.exe"

start_app "$drive" en_US.UTF-8
shot en-start
check "the window opens with its title, texts and no closing message" has_ink "$out/en-start.png" 324 38 177 8
check "the closing message is hidden at start" no_ink "$out/en-start.png" 324 46 177 211

xdotool mousemove --window "$win" 229 173 click 1
check "pressing >> runs the installer" wait_for 20 test -f "$pkg/sdi759.exe.args"
check "the installer got its silent arguments" \
  diff <(printf '/S\n/v/q ADDLOCAL=Parallel_Driver,USB_Driver CONFIRMUPGRADE=TRUE\n') "$pkg/sdi759.exe.args"
final_shown() { shot en-end; has_ink "$out/en-end.png" 324 46 177 211; }
check "the closing message appears at the end" wait_for 15 final_shown
check "the clean-up program did not run during the update" test ! -f "$pkg/clean.exe.args"

xdotool key ctrl+alt+e
box=$(timeout 10 xdotool search --sync --onlyvisible --name "^driverupdate$" | head -n1 || true)
check "Ctrl+Alt+E shows the package folder in a message box" test -n "$box"
if [ -n "$box" ]; then
  import -window "$box" "$out/en-folder-box.png"
  check "the box shows text" has_ink "$out/en-folder-box.png" 200 20 10 14
  xdotool mousemove --window "$box" 5 5
  sleep 0.3
  xdotool key Return
  check "Enter closes the box" wait_for 5 bash -c "! xdotool search --onlyvisible --name '^driverupdate$' >/dev/null"
  xdotool mousemove --window "$win" 400 280
  sleep 0.3
fi

xdotool key ctrl+alt+c
check "Ctrl+Alt+C runs the clean-up program" wait_for 10 test -f "$pkg/clean.exe.args"
check "the clean-up program got /q" diff <(printf '/q\n') "$pkg/clean.exe.args"
sleep 0.5
shot en-cleanup

"$out/xclose" "$win"
check "closing the window ends the program with status 0" exits_cleanly

# --- French ---------------------------------------------------------------------------------------
echo "French run"
start_app "$drive" fr_FR.UTF-8
shot fr-start
check "the French texts differ from the English ones" \
  bash -c "! compare -metric AE '$out/en-start.png' '$out/fr-start.png' null: 2>/dev/null"
check "the window title stays English" test "$(xdotool getwindowname "$win")" = "$title"
rm -f "$pkg/sdi759.exe.args"
xdotool mousemove --window "$win" 229 173 click 1
check "the French run runs the installer too" wait_for 20 test -f "$pkg/sdi759.exe.args"
fr_final() { shot fr-end; has_ink "$out/fr-end.png" 324 46 177 211; }
check "the French closing message appears" wait_for 15 fr_final
"$out/xclose" "$win"
check "the French program ends with status 0" exits_cleanly

# --- folder names a Windows name cannot hold ----------------------------------------------------
echo "Folders named \\ and with a quote"
odd="$tmp/odd"
pkg_odd="$odd/\\/Key\"Pkg"
decoy="$odd/KeyPkg/sdi759.exe /S /v"  # what the line split at the quote would start
mkdir -p "$odd/\\/\\/inner" "$pkg_odd" "$(dirname "$decoy")"
touch "$pkg_odd/updsspd.exe"
recording_program "$pkg_odd/sdi759.exe"
recording_program "$decoy"
start_app "$odd" en_US.UTF-8
xdotool mousemove --window "$win" 229 173 click 1
check "the installer in the folder \\/Key\"Pkg runs" wait_for 20 test -f "$pkg_odd/sdi759.exe.args"
check "it got its silent arguments" \
  diff <(printf '/S\n/v/q ADDLOCAL=Parallel_Driver,USB_Driver CONFIRMUPGRADE=TRUE\n') "$pkg_odd/sdi759.exe.args"
odd_final() { shot odd-end; has_ink "$out/odd-end.png" 324 46 177 211; }
check "the closing message appears" wait_for 15 odd_final
check "no program named after a split command line ran" test ! -f "$decoy.args"
"$out/xclose" "$win"
check "the program ends with status 0" exits_cleanly

# --- closing during the folder walk -----------------------------------------------------------
echo "Closing during the walk"
big="$tmp/big"
for a in $(seq 40); do for b in $(seq 40); do mkdir -p "$big/a$a/b$b/c1" "$big/a$a/b$b/c2"; done; done
start_app "$big" en_US.UTF-8
xdotool mousemove --window "$win" 229 173 click 1
sleep 0.3
shot walk
"$out/xclose" "$win"
check "a close during the walk ends the program with status 0" exits_cleanly

# --- the SDL2 window shows exactly the headless frame -----------------------------------------
echo "SDL2 window against the headless frame"
KORVANE_DISPLAY=headless "$build/form_probe" "$out/probe-headless.png"
"$build/form_probe" > "$out/probe.log" 2>&1 &
app_pid=$!
win=$(timeout 20 xdotool search --sync --onlyvisible --name "^Form probe$" | head -n1)
sleep 0.5
import -window "$win" "$out/probe-sdl.png"
check "the window's pixels equal the headless frame's" \
  bash -c "[ \"\$(compare -metric AE '$out/probe-sdl.png' '$out/probe-headless.png' null: 2>&1)\" = 0 ]"
"$out/xclose" "$win"
check "the probe ends with status 0" exits_cleanly

# --- pop-ups stay open, with and without a window manager (tests/e2e/popups.sh) ---------------
echo "Pop-ups"
check "a combo box's list and a menu stay open until a click outside (files in $out/popups)" \
  "$here/popups.sh" "$build"

# --- the gallery: every page by the keyboard and the mouse (tests/e2e/gallery.sh) -----------
echo "Gallery"
check "the gallery's checks (pictures in $out/gallery)" "$here/gallery.sh" "$build"
check "Ctrl+C in the gallery's grid reaches the X clipboard (files in $out/grid)" "$here/grid_clipboard.sh" "$build"
check "three cells of the gallery's edited grid edited in place (files in $out/gridedit)" "$here/grid_editors.sh" "$build"

# --- a screen reader and an automation client on the utility (tests/e2e/accessibility.sh) ------
# Once, in the plain build: the sanitizer build runs this script again and needs no second Orca run.
if ! grep -q '^KORVANE_FUZZ:BOOL=ON' "$build/CMakeCache.txt" 2>/dev/null; then
  echo "Accessibility"
  check "Orca and pyatspi read and drive the utility and walk the gallery (logs in $out/a11y)" "$here/accessibility.sh" "$build"
fi

# --- formview: a form file in a window ----------------------------------------------------------
echo "formview"
form="$here/../../app/Unitmainform.form"
"$build/formview" "$form" -o "$out/formview-headless.png"
"$build/formview" "$form" > "$out/formview.log" 2>&1 &
app_pid=$!
win=$(timeout 20 xdotool search --sync --onlyvisible --name "^MainForm$" | head -n1)
sleep 0.5
import -window "$win" "$out/formview-window.png"
check "formview's window shows exactly the picture it draws without one" \
  bash -c "[ \"\$(compare -metric AE '$out/formview-window.png' '$out/formview-headless.png' null: 2>&1)\" = 0 ]"
"$out/xclose" "$win"
check "formview ends with status 0 when its window is closed" exits_cleanly

# --- no display -------------------------------------------------------------------------------
echo "No display"
status=0
env -u DISPLAY -u WAYLAND_DISPLAY "$app" > "$out/no-display.log" 2>&1 || status=$?
check "without a display the program says so and exits with status 1" \
  bash -c "[ $status -eq 1 ] && grep -q 'cannot open a display' '$out/no-display.log'"

echo
if [ "$failures" -ne 0 ]; then
  echo "$failures end-to-end check(s) failed; screenshots and logs in $out"
  exit 1
fi
echo "all end-to-end checks passed; screenshots in $out"
