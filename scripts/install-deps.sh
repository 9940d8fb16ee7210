#!/usr/bin/env bash
# Installs what building, running and testing need on Debian 12. Safe to run again: packages
# already present are not fetched twice.
set -euo pipefail

packages=(
  build-essential cmake pkg-config git
  libsdl2-dev libfreetype-dev libfontconfig-dev libpng-dev zlib1g-dev fonts-liberation
  libfribidi-dev unicode-data  # bidirectional order; the Unicode data files framework/text's tests read
  # Text shaping; hb-shape and DejaVu (Arabic, Hebrew) for the tests that compare with it.
  libharfbuzz-dev libharfbuzz-bin fonts-dejavu-core
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool xclip imagemagick findutils
  openbox  # a small window manager: the end-to-end pop-up checks run with and without one
  # AT-SPI through ATK's bridge (headers; the libraries load when a screen reader listens), and the
  # real clients the accessibility checks use: the bus launcher, Orca, pyatspi, a GTK reference.
  libatk1.0-dev libatk-bridge2.0-dev libdbus-1-dev at-spi2-core dbus dbus-x11 orca python3-pyatspi zenity
  clang libclang-rt-14-dev dpkg-dev
  # The Windows build (scripts/build-windows.sh) and its tests under Wine.
  g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix libz-mingw-w64-dev wine wine64 python3
)
if [ "${1:-}" = "--run-only" ]; then
  packages=(build-essential cmake pkg-config libsdl2-dev libfreetype-dev libfontconfig-dev libpng-dev
            libharfbuzz-dev zlib1g-dev fonts-liberation libfribidi-dev googletest libgtest-dev libbenchmark-dev libatk1.0-dev libatk-bridge2.0-dev libdbus-1-dev)
elif [ "${1:-}" = "--windows" ]; then
  packages=(build-essential cmake dpkg-dev googletest fonts-liberation fonts-dejavu-core python3 unicode-data
            g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix libz-mingw-w64-dev)
elif [ "${1:-}" = "--generators" ]; then
  # tools/windows_locales/generate.sh: a Windows program run under Wine.
  packages=(g++-mingw-w64-x86-64-posix wine wine64)
fi

# The fuzz build compiles libpng from its Debian source package (scripts/build-from-source.sh), so
# apt needs the source lines of the Debian archives it already uses.
enable_debian_sources() {
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    # deb822 form: "Types: deb" gains deb-src in stanzas that point at a Debian archive.
    awk 'function flush() { if (debian && types != "") sub(/^Types:[[:space:]]*deb$/, "Types: deb deb-src", stanza[types]);
                             for (i = 1; i <= n; i++) print stanza[i]; n = 0; debian = 0; types = "" }
         /^[[:space:]]*$/ { flush(); print; next }
         { stanza[++n] = $0; if ($0 ~ /^URIs:.*debian\.org/) debian = 1; if ($0 ~ /^Types:/) types = n }
         END { flush() }' "$f" > "$f.new" && mv "$f.new" "$f"
  done
  if [ -f /etc/apt/sources.list ] && ! grep -q '^deb-src' /etc/apt/sources.list; then
    # One-line form: a deb-src line after each deb line of a Debian archive.
    awk '{ print } /^deb[[:space:]].*debian\.org/ { sub(/^deb/, "deb-src"); print }' /etc/apt/sources.list \
      > /etc/apt/sources.list.new && mv /etc/apt/sources.list.new /etc/apt/sources.list
  fi
}
if { [ -z "${1:-}" ] || [ "$1" = "--windows" ]; } && ! apt-cache showsrc libpng1.6 2>/dev/null | grep -q '^Package:'; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "apt has no Debian source lines (run as root to enable them)" >&2
    exit 1
  fi
  enable_debian_sources
  apt-get update -qq
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages: ${missing[*]} (run as root to install them)" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
