#!/usr/bin/env bash
# Start-up time to a shown window and resident memory of the utility, against a GTK message box
# (zenity --info) started the same way, on one Xvfb server. Prints medians and the ratios.
# The utility also runs with its accessibility layer switched off: on a session bus where no screen
# reader listens, the layer must cost nothing measurable.
# Usage: bench/startup.sh [build-dir] [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
runs=${2:-7}
command -v zenity >/dev/null || { echo "zenity is not installed (apt-get install zenity)" >&2; exit 1; }
command -v xdotool >/dev/null || { echo "xdotool is not installed" >&2; exit 1; }
cmake --build "$build" --target driverupdate >/dev/null

tmp=$(mktemp -d)
exec 3> >(cat > "$tmp/display")
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$tmp"' EXIT
for _ in $(seq 50); do [ -s "$tmp/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$tmp/display")"
unset KORVANE_DISPLAY
mkdir -p "$tmp/c"
# A session bus of our own without the accessibility bus: the layer looks, finds nobody, stays asleep.
if command -v dbus-daemon >/dev/null; then
  dbus-daemon --session --fork --print-address=4 --print-pid=5 4>"$tmp/bus" 5>"$tmp/buspid"
  export DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$tmp/bus")
  trap 'kill $xvfb $(cat "$tmp/buspid") 2>/dev/null || true; rm -rf "$tmp"' EXIT
fi

# One run: milliseconds until a window titled $1 is mapped, then the resident set in KiB once the
# program has settled. The rest of the arguments start the program.
measure() {
  local title=$1
  shift
  local start end pid rss
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1 &
  pid=$!
  # Polled every few milliseconds: xdotool's own --sync waits half a second between looks.
  local deadline=$((start + 20000000000))
  until xdotool search --onlyvisible --name "$title" >/dev/null 2>&1; do
    [ "$(date +%s%N)" -lt "$deadline" ] || { echo "no window titled $title" >&2; break; }
    sleep 0.003
  done
  end=$(date +%s%N)
  sleep 1
  rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status")
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  echo "$(( (end - start) / 1000000 )) $rss"
}

median() { sort -n | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }

: > "$tmp/ours"
: > "$tmp/off"
: > "$tmp/theirs"
for _ in $(seq "$runs"); do
  DRIVE_C="$tmp/c" LANG=en_US.UTF-8 measure "^Update USB Protection Key Driver" "$build/driverupdate" >> "$tmp/ours"
  DRIVE_C="$tmp/c" LANG=en_US.UTF-8 KORVANE_ACCESSIBILITY=0 \
    measure "^Update USB Protection Key Driver" "$build/driverupdate" >> "$tmp/off"
done
# zenity last: GTK starts the accessibility bus and advertises it on the X server, after which our
# layer rightly starts too.
for _ in $(seq "$runs"); do
  measure "^Information$" zenity --info --title=Information --text="The drivers are installed." >> "$tmp/theirs"
done
ours_ms=$(cut -d' ' -f1 "$tmp/ours" | median)
ours_kb=$(cut -d' ' -f2 "$tmp/ours" | median)
off_ms=$(cut -d' ' -f1 "$tmp/off" | median)
off_kb=$(cut -d' ' -f2 "$tmp/off" | median)
theirs_ms=$(cut -d' ' -f1 "$tmp/theirs" | median)
theirs_kb=$(cut -d' ' -f2 "$tmp/theirs" | median)
echo "start-up to a shown window: driverupdate ${ours_ms} ms, zenity ${theirs_ms} ms," \
     "ratio $(awk -v a="$ours_ms" -v b="$theirs_ms" 'BEGIN {printf "%.2f", a / b}')x"
echo "resident memory:            driverupdate $((ours_kb / 1024)) MB, zenity $((theirs_kb / 1024)) MB," \
     "ratio $(awk -v a="$ours_kb" -v b="$theirs_kb" 'BEGIN {printf "%.2f", a / b}')x"
echo "accessibility layer, nobody listening, against switched off:" \
     "${ours_ms} ms / ${off_ms} ms = $(awk -v a="$ours_ms" -v b="$off_ms" 'BEGIN {printf "%.2f", a / b}')x," \
     "${ours_kb} KiB / ${off_kb} KiB = $(awk -v a="$ours_kb" -v b="$off_kb" 'BEGIN {printf "%.2f", a / b}')x"
