#!/bin/sh
# Runs one of the programs built on the toolkit, as a user would start it:
#   run_program.sh headless PROGRAM [ARGS]    with KORVANE_DISPLAY=headless it starts and keeps
#                                             running (still up after a second) and says nothing
#   run_program.sh nodisplay PROGRAM [ARGS]   with no display at all it says so in one line on
#                                             the standard error stream and ends with status 1
mode=$1
shift
err=$(mktemp)
trap 'rm -f "$err"' EXIT
case $mode in
  headless)
    KORVANE_DISPLAY=headless timeout 1 "$@" >/dev/null 2>"$err"
    status=$?
    if [ "$status" -ne 124 ] || [ -s "$err" ]; then
      echo "$1 headless: expected it to run until stopped (124) in silence, got status $status:" >&2
      cat "$err" >&2
      exit 1
    fi ;;
  nodisplay)
    env -u DISPLAY -u WAYLAND_DISPLAY -u KORVANE_DISPLAY -u SDL_VIDEODRIVER timeout 60 "$@" >/dev/null 2>"$err"
    status=$?
    lines=$(wc -l <"$err")
    if [ "$status" -ne 1 ] || [ "$lines" -ne 1 ] || ! grep -q "cannot open a display" "$err"; then
      echo "$1 without a display: expected status 1 and one line naming it, got status $status and $lines lines:" >&2
      cat "$err" >&2
      exit 1
    fi ;;
  *) echo "usage: run_program.sh headless|nodisplay PROGRAM [ARGS]" >&2; exit 2 ;;
esac
