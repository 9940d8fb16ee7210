# Shared by the end-to-end scripts (sourced): the check helpers and the window-closing tool.
# Expects $here (this folder) and $out (the script's output folder, already made).

failures=0
pass() { printf '  ok    %s\n' "$*"; }
fail() { printf '  FAIL  %s\n' "$*"; failures=$((failures + 1)); }
check() { local what=$1; shift; if "$@"; then pass "$what"; else fail "$what"; fi; }
wait_for() {  # seconds command...: polls until the command succeeds
  local limit=$1; shift
  for _ in $(seq $((limit * 10))); do "$@" && return 0; sleep 0.1; done
  return 1
}

# Share of dark pixels in a rectangle of a screenshot: text shows as ink.
ink() {  # file w h x y
  convert "$1" -crop "$2x$3+$4+$5" -colorspace gray -threshold 50% -negate -format "%[fx:mean]" info:
}
has_ink() { awk -v v="$(ink "$@")" 'BEGIN { exit !(v > 0.01) }'; }
no_ink() { awk -v v="$(ink "$@")" 'BEGIN { exit !(v < 0.001) }'; }

# Waits for the program in $app_pid to end; true when it ended with status 0.
exits_cleanly() {  # [seconds]
  local status
  wait_for "${1:-10}" bash -c "! kill -0 $app_pid 2>/dev/null" || return 1
  wait "$app_pid"; status=$?
  app_pid=""
  [ "$status" -eq 0 ]
}

# Asks a window to close as a window manager would (WM_DELETE_WINDOW).
cc -O1 -o "$out/xclose" "$here/xclose.c" -lX11
