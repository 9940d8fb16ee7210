#!/usr/bin/env bash
# End-to-end test of the Windows build: the real driverupdate.exe in a fresh Wine prefix inside
# Xvfb, driven from outside with xdotool. The driver package sits in a folder with a space in its
# name on the prefix's drive C:, and its installer and clean-up program are Windows programs that
# record the command line they were given. The window's screenshot is kept and compared with the
# headless frame of the same form drawn by formview.exe; the French window, whose texts the program
# sets itself, with the Linux program's French window when that build's end-to-end run kept it.
# Usage: tests/e2e/wine.sh [build-dir [linux-build-dir]]   (scripts/build-windows.sh --tests)
set -euo pipefail

build=$(realpath "${1:-build-win64}")
linux_shots=${2:+$(realpath "$2")/e2e}
here=$(cd "$(dirname "$0")" && pwd)
out="$build/e2e"
rm -rf "$out"
mkdir -p "$out"
source "$here/lib.sh"

# --- an X server and a Wine prefix of our own ---------------------------------------------------
exec 3> >(cat > "$out/display")
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp > "$out/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 50); do [ -s "$out/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$out/display")"
unset KORVANE_DISPLAY
export KORVANE_SCHEME=classic  # the pictures compared are classic, whatever the desktop prefers
export WINEPREFIX="$out/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  wineserver -k 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
echo "Making a fresh Wine prefix"
LANG=en_US.UTF-8 wineboot -i > "$out/wineboot.log" 2>&1
wineserver -w

drive="$WINEPREFIX/drive_c"
pkg="$drive/Program Files/Key Driver"
mkdir -p "$pkg"
touch "$pkg/updsspd.exe"
x86_64-w64-mingw32-gcc-posix -municode -mwindows -O2 -o "$pkg/sdi759.exe" "$here/win32/record_command_line.c"
cp "$pkg/sdi759.exe" "$pkg/clean.exe"
x86_64-w64-mingw32-gcc-posix -O2 -o "$out/msaa_probe.exe" "$here/win32/msaa_probe.c" -loleacc -loleaut32 -lole32

# --- helpers -----------------------------------------------------------------------------------
start_app() {  # language
  # Wine takes the system's interface language (GetSystemDefaultUILanguage) from the locale.
  LANG="$1" LC_ALL="$1" LC_MESSAGES= wine "$build/driverupdate.exe" > "$out/app-$1.log" 2>&1 &
  app_pid=$!
  win=$(timeout 60 xdotool search --sync --onlyvisible --name "^Update USB Protection Key Driver" | head -n1)
  # Keys go to the window under the pointer on a server without a window manager.
  xdotool mousemove --window "$win" 400 280
  sleep 1
}
shot() { import -window "$win" "$out/$1.png"; }
same_picture() { [ "$(compare -metric AE "$1" "$2" null: 2>&1 || true)" = 0 ]; }
different_pictures() { ! same_picture "$@"; }

# --- an English update run ----------------------------------------------------------------------
echo "English run"
start_app en_US.UTF-8
shot en-start
check "the window opens with its texts and no closing message" has_ink "$out/en-start.png" 324 38 177 8
check "the closing message is hidden at start" no_ink "$out/en-start.png" 324 46 177 211
form=$(winepath -w "$(realpath "$here/../../app/Unitmainform.form")")
LC_ALL=en_US.UTF-8 wine "$build/formview.exe" "$form" -o "$(winepath -w "$out")\\en-headless.png" > "$out/formview.log" 2>&1
check "the window shows exactly the headless frame of the same form" same_picture "$out/en-start.png" "$out/en-headless.png"

xdotool mousemove --window "$win" 229 173 click 1
check "pressing >> runs the installer" wait_for 30 test -f "$pkg/sdi759.exe.cmdline"
expected='"C:\Program Files\Key Driver\sdi759.exe" /S /v"/q ADDLOCAL=Parallel_Driver,USB_Driver CONFIRMUPGRADE=TRUE"'
check "the installer's command line is the quoted path and the silent arguments" \
  test "$(cat "$pkg/sdi759.exe.cmdline" 2>/dev/null)" = "$expected"
final_shown() { shot en-end; has_ink "$out/en-end.png" 324 46 177 211; }
check "the closing message appears at the end" wait_for 30 final_shown
check "the clean-up program did not run during the update" test ! -f "$pkg/clean.exe.cmdline"

xdotool key ctrl+alt+e
box=$(timeout 20 xdotool search --sync --onlyvisible --name "^driverupdate$" | head -n1 || true)
check "Ctrl+Alt+E shows the package folder in a message box" test -n "$box"
if [ -n "$box" ]; then
  import -window "$box" "$out/en-folder-box.png"
  check "the box shows text" has_ink "$out/en-folder-box.png" 200 20 10 14
  xdotool mousemove --window "$box" 5 5
  sleep 0.5
  xdotool key Return
  check "Enter closes the box" wait_for 10 bash -c "! xdotool search --onlyvisible --name '^driverupdate$' >/dev/null"
  xdotool mousemove --window "$win" 400 280
  sleep 0.5
fi

xdotool key ctrl+alt+c
check "Ctrl+Alt+C runs the clean-up program" wait_for 20 test -f "$pkg/clean.exe.cmdline"
check "the clean-up program got /q" \
  test "$(cat "$pkg/clean.exe.cmdline" 2>/dev/null)" = '"C:\Program Files\Key Driver\clean.exe" /q'

"$out/xclose" "$win"
check "closing the window ends the program with status 0" exits_cleanly 20

# --- a screen reader's view: the tree through MSAA, ">>" pressed by its default action -----------
echo "Accessibility through MSAA"
rm -f "$pkg/sdi759.exe.cmdline"
start_app en_US.UTF-8
wine "$out/msaa_probe.exe" "Update USB Protection Key Driver" ">>" 20 > "$out/msaa.log" 2> "$out/msaa-probe.err"
has_line() { grep -qxF -- "$1" "$out/msaa.log"; }
check "the window answers with its dialog" \
  has_line 'tree 0 dialog "Update USB Protection Key Driver (Windows XP / Vista / Seven / 8 / 8.1 / 10)" value="" states=0'
check "its texts are static texts" has_line 'tree 1 static text "1 - Disconnect your hardware protection key (USB)." value="" states=0'
check "the closing message is there but invisible" \
  grep -q '^tree 1 static text "The drivers are successfully installed.*states=8000$' "$out/msaa.log"
check ">> is a focused push button" has_line 'tree 1 push button ">>" value="" states=100004'
check "the default action of >> is taken" has_line 'pressed ">>" ok'
check "the default action runs the installer with the exact command line" \
  test "$(cat "$pkg/sdi759.exe.cmdline" 2>/dev/null)" = "$expected"
progress_moves() { [ "$(grep -c '^progress "[0-9]*%"$' "$out/msaa.log")" -ge 2 ]; }
check "the progress bar's value is read as it moves" progress_moves
check "the status caption announces itself as a live region" has_line 'live "Install driver..."'
check "each change of the caption is announced once" \
  test "$(grep -cxF 'live "Install driver..."' "$out/msaa.log")" = 1
"$out/xclose" "$win"
check "the program read through MSAA ends with status 0" exits_cleanly 20

# --- French: the system's interface language ------------------------------------------------------
echo "French run"
start_app fr_FR.UTF-8
shot fr-start
check "the French texts differ from the English ones" different_pictures "$out/en-start.png" "$out/fr-start.png"
if [ -n "$linux_shots" ] && [ -f "$linux_shots/fr-start.png" ]; then
  # The same Liberation faces on both sides: the same pixels.
  check "the French window is the Linux program's French window" same_picture "$out/fr-start.png" "$linux_shots/fr-start.png"
fi
"$out/xclose" "$win"
check "the French program ends with status 0" exits_cleanly 20

# --- the packed program where Windows has no Liberation Sans ----------------------------------------
# Wine offers the fonts fontconfig lists: here only a serif face, so the window's faces must come
# from the "fonts" folder packed next to the program.
packed="$build/zip/driverupdate-win64"
if [ -d "$packed" ]; then
  echo "The packed program with its own fonts"
  mkdir -p "$out/serif-only"
  cp /usr/share/fonts/truetype/liberation/LiberationSerif-Regular.ttf "$out/serif-only/"
  printf '<?xml version="1.0"?>\n<fontconfig><dir>%s</dir><cachedir>%s</cachedir></fontconfig>\n' \
    "$out/serif-only" "$out/fontconfig-cache" > "$out/serif-only.conf"
  wineserver -k 2>/dev/null || true
  export WINEPREFIX="$out/prefix-serif-only" FONTCONFIG_FILE="$out/serif-only.conf"
  LANG=en_US.UTF-8 wineboot -i > "$out/wineboot-serif-only.log" 2>&1
  wineserver -w
  build=$packed start_app en_US.UTF-8
  shot packed-start
  check "Wine lists no Liberation Sans" bash -c "! grep -q 'Liberation Sans' '$WINEPREFIX/system.reg'"
  check "the packed program's window is the same, drawn with the fonts next to it" \
    same_picture "$out/packed-start.png" "$out/en-start.png"
  "$out/xclose" "$win"
  check "the packed program ends with status 0" exits_cleanly 20
  unset FONTCONFIG_FILE
fi

echo
if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed; screenshots in $out"
  exit 1
fi
echo "All Wine end-to-end checks passed; screenshots in $out"
