#!/usr/bin/env bash
# Installs the utility's .deb with apt into a minimal Debian 12 root made by debootstrap, so that a
# dependency the package forgets shows, then starts it from its installed path: without a display
# it must load every library and say so (exit status 1, "cannot open a display"), never fail to load.
# Slow (downloads and unpacks a Debian root, a few minutes) and needs root and the network:
# scripts/test.sh runs it only when KORVANE_DEB_INSTALL_CHECK=1.
#   scripts/deb-install-check.sh [PACKAGE.deb]   default: scripts/make-deb.sh's package
set -euo pipefail
cd "$(dirname "$0")/.."
deb=${1:-$(scripts/make-deb.sh)}
command -v debootstrap >/dev/null || apt-get install -y debootstrap >/dev/null
root=$(mktemp -d /tmp/korvane-debroot.XXXXXX)
cleanup() {
  for m in proc dev/pts dev; do umount "$root/$m" 2>/dev/null || true; done
  rm -rf "$root"
}
trap cleanup EXIT

debootstrap --variant=minbase bookworm "$root" "${DEBIAN_MIRROR:-http://deb.debian.org/debian}" >/dev/null
cp "$deb" "$root/tmp/"
chroot "$root" apt-get update -qq
chroot "$root" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends \
  "/tmp/$(basename "$deb")" >/dev/null

for f in /usr/bin/driverupdate /usr/share/applications/driverupdate.desktop \
         /usr/share/icons/hicolor/128x128/apps/driverupdate.png; do
  [ -e "$root$f" ] || { echo "deb-install-check: $f is not installed" >&2; exit 1; }
done
# No display in the root: the program must start, load everything, and say there is none.
set +e
out=$(chroot "$root" env -u DISPLAY -u WAYLAND_DISPLAY /usr/bin/driverupdate 2>&1)
status=$?
set -e
echo "$out"
if [ "$status" -ne 1 ] || ! grep -q "cannot open a display" <<<"$out"; then
  echo "deb-install-check: expected status 1 and 'cannot open a display', got $status" >&2
  exit 1
fi
echo "deb-install-check: installed with apt and started from /usr/bin/driverupdate"
