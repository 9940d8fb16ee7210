#!/usr/bin/env bash
# Packs the utility into a .deb: /usr/bin/driverupdate, its .desktop entry and its icon, with the
# shared libraries it loads as dependencies (found with dpkg -S). Prints the package's path.
#   scripts/make-deb.sh [BUILD_DIR]     default build-release (a Release build made here)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-release}
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DKORVANE_BENCH=OFF -DKORVANE_BUILD_TESTS=OFF >/dev/null
fi
cmake --build "$build" -j"$(nproc)" --target driverupdate >/dev/null

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
arch=$(dpkg --print-architecture)
root="$build/deb/root"
rm -rf "$build/deb"
DESTDIR="$PWD/$root" cmake --install "$build" --prefix /usr --component Utility >/dev/null
strip --strip-unneeded "$root/usr/bin/driverupdate"

# One dependency per package that owns a library the program needs, at least the upstream version
# built with (not the Debian revision: a fresh root without the point-release updates must do).
depends=$(objdump -p "$root/usr/bin/driverupdate" | awk '/NEEDED/ {print $2}' | while read -r lib; do
  path=$(ldconfig -p | awk -v l="$lib" '$1 == l && /x86-64|AArch64|x32/ {print $NF; exit}')
  [ -n "$path" ] || path=$(ldconfig -p | awk -v l="$lib" '$1 == l {print $NF; exit}')
  pkg=$(dpkg -S "$(realpath "$path")" 2>/dev/null | head -1 | cut -d: -f1) ||
    pkg=$(dpkg -S "$path" | head -1 | cut -d: -f1)
  echo "$pkg (>= $(dpkg-query -W -f='${Version}' "$pkg" | sed 's/-[^-]*$//'))"  # upstream version
done | sort -u | paste -sd, | sed 's/,/, /g')

mkdir -p "$root/DEBIAN"
cat > "$root/DEBIAN/control" <<CONTROL
Package: korvane-driverupdate
Version: $version
Architecture: $arch
Maintainer: Korvane <korvane@localhost>
Section: utils
Priority: optional
Depends: $depends
Recommends: wine
Description: Update the USB protection key's driver
 Finds the USB protection key's driver package on drive C: (DRIVE_C, / when unset), runs its
 installer (through wine) while a progress bar and a coloured light show each phase, and tells the
 user to restart. English or French.
CONTROL
deb="$build/korvane-driverupdate_${version}_${arch}.deb"
dpkg-deb --root-owner-group --build "$root" "$deb" >/dev/null
echo "$deb"
