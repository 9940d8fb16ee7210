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

# Asks a window to close as a window manager would (WM_DELETE_WINDOW).
cc -O1 -o "$out/xclose" "$here/xclose.c" -lX11
