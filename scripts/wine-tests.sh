#!/usr/bin/env bash
# Runs the test programs of the x86_64 Windows build under Wine, inside Xvfb (the Win32 display's
# tests open real windows), each program started once: a Wine process start costs most of a second.
# A fresh Wine prefix is made in the build folder on first use.
#
# Usage: scripts/wine-tests.sh [build-folder] [-- gtest arguments]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-win64}
shift || true
[ "${1:-}" = "--" ] && shift
build=$(cd "$build" && pwd)

export WINEPREFIX=${WINEPREFIX:-$build/wineprefix} WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES="mscoree,mshtml="
# Everything but the display's own tests draws headless, as on Linux.
export KORVANE_DISPLAY=headless
export KORVANE_SCHEME=classic  # not the system colours of the Wine prefix
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "wine-tests: making the Wine prefix $WINEPREFIX"
  wineboot -i >/dev/null 2>&1
  # Unmanaged windows: with no window manager, Wine waits two seconds for one at every hide of a
  # framed window, which the display tests do often.
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
  wineserver -w
fi

tests=()
for t in framework components app examples; do
  [ -f "$build/${t}_tests.exe" ] && tests+=("$build/${t}_tests.exe")
done
[ ${#tests[@]} -gt 0 ] || { echo "wine-tests: no test programs in $build (scripts/build-windows.sh --tests)" >&2; exit 1; }

status=0
for t in "${tests[@]}"; do
  echo "wine-tests: $(basename "$t")"
  start=$(date +%s)
  xvfb-run -a -s "-screen 0 1280x1024x24" wine "$t" --gtest_brief=1 "$@" || status=1
  echo "wine-tests: $(basename "$t") took $(( $(date +%s) - start )) s"
done
wineserver -k 2>/dev/null || true
exit $status
