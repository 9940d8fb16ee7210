#!/usr/bin/env bash
# Cross-builds the Windows programs with MinGW-w64 and packs them: build-win64 (x86_64: the
# utility, the gallery and, with --tests, the test programs run under Wine) and build-win32 (i686:
# the utility and the gallery). libpng, FreeType and HarfBuzz come from their Debian source packages
# (scripts/build-from-source.sh), built once into each build folder's third_party; zlib from
# Debian's MinGW package. Everything is linked statically: the programs need only system DLLs.
#
# Usage: scripts/build-windows.sh [--arch x86_64|i686|both] [--tests] [--pack]
#   --pack   also makes dist/driverupdate-win64.zip and dist/driverupdate-win32.zip (the utility,
#            the gallery, the Liberation fonts with their licence, a short readme)
# Needs the packages of scripts/install-deps.sh (the MinGW toolchains, Wine for the tests).
set -euo pipefail
cd "$(dirname "$0")/.."

arches=(x86_64 i686) tests=OFF pack=0
while [ $# -gt 0 ]; do
  case "$1" in
    --arch) case "$2" in both) arches=(x86_64 i686) ;; x86_64|i686) arches=("$2") ;; *) exit 2 ;; esac; shift 2 ;;
    --tests) tests=ON; shift ;;
    --pack) pack=1; shift ;;
    *) sed -n '2,11p' "$0" | sed 's/^# \{0,1\}//' >&2; exit 2 ;;
  esac
done

scripts/install-deps.sh --windows
jobs=$(nproc)

# The programs must start on any Windows: nothing but the system's own DLLs.
system_dlls=" kernel32.dll user32.dll gdi32.dll advapi32.dll comdlg32.dll shell32.dll ole32.dll msvcrt.dll "
check_imports() {  # exe
  local dll bad=0
  for dll in $("${host}-objdump" -p "$1" | sed -n 's/^\s*DLL Name: //p' | tr 'A-Z' 'a-z'); do
    case "$system_dlls" in *" $dll "*) ;; *) echo "$1 imports $dll, which Windows does not have" >&2; bad=1 ;; esac
  done
  return $bad
}

for arch in "${arches[@]}"; do
  host=$arch-w64-mingw32
  case $arch in x86_64) dir=build-win64 ;; i686) dir=build-win32 ;; esac
  deps=$PWD/$dir/third_party/$host
  common=(--host "$host" --cc "$host-gcc-posix" --cflags "-O2" --sources "$PWD/$dir/third_party/sources")
  scripts/build-from-source.sh "${common[@]}" libpng1.6 "$deps" -- -DPNG_SHARED=OFF -DPNG_TESTS=OFF
  scripts/build-from-source.sh "${common[@]}" freetype "$deps" -- -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  # Only the library: its programs, tests and manual pages are not needed, its tables come generated.
  scripts/build-from-source.sh "${common[@]}" --configure --make-in lib fribidi "$deps" -- \
    --disable-shared --enable-static --disable-dependency-tracking
  # Only the shaping library on FreeType's font functions: no subsetter, tools or tests.
  scripts/build-from-source.sh "${common[@]}" harfbuzz "$deps" -- -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF \
    -DHB_BUILD_UTILS=OFF -DHB_BUILD_TESTS=OFF -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF -DHB_HAVE_GOBJECT=OFF

  # The 32-bit build makes the programs only: its tests could not run here (no 32-bit Wine).
  arch_tests=$tests
  [ "$arch" = i686 ] && arch_tests=OFF
  # Unity builds: a cross build compiles everything at least once per run, and one compiler run
  # per batch of files is about three times quicker than one per file.
  cmake -S . -B "$dir" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchains/mingw-w64.cmake" \
    -DKORVANE_WINDOWS_ARCH="$arch" -DKORVANE_WINDOWS_DEPS="$deps" -DCMAKE_BUILD_TYPE=Release \
    -DKORVANE_BUILD_TESTS="$arch_tests" -DCMAKE_UNITY_BUILD=ON >/dev/null
  targets=(driverupdate gallery)
  [ "$arch_tests" = ON ] && targets+=(windows_tests)
  cmake --build "$dir" -j"$jobs" --target "${targets[@]}"
  check_imports "$dir/driverupdate.exe"
  check_imports "$dir/gallery.exe"
done

if [ "$pack" = 1 ]; then
  mkdir -p dist
  for arch in "${arches[@]}"; do
    case $arch in x86_64) dir=build-win64 bits=64 ;; i686) dir=build-win32 bits=32 ;; esac
    stage=$dir/zip/driverupdate-win$bits
    rm -rf "$dir/zip" && mkdir -p "$stage/fonts"
    cp "$dir/driverupdate.exe" "$dir/gallery.exe" "$stage/"
    "$arch-w64-mingw32-strip" "$stage/driverupdate.exe" "$stage/gallery.exe"
    cp /usr/share/fonts/truetype/liberation/Liberation{Sans,Mono,Serif}-*.ttf "$stage/fonts/"
    cp /usr/share/doc/fonts-liberation/copyright "$stage/fonts/LICENSE-Liberation.txt"
    cp packaging/windows/README.txt "$stage/README.txt"
    rm -f "dist/driverupdate-win$bits.zip"
    (cd "$dir/zip" && python3 -m zipfile -c "../../dist/driverupdate-win$bits.zip" "driverupdate-win$bits")
    echo "dist/driverupdate-win$bits.zip"
  done
fi
