#!/usr/bin/env bash
# Builds a C or C++ library from its Debian source package (Debian's patches applied) as a static library
# with the compiler and flags given, and installs it into a prefix: the instrumented libpng of the
# fuzz build, and libpng, FreeType, HarfBuzz, FriBidi and zlib of a cross build. The build is kept in the prefix and
# done again only when the recipe changes.
#
# Usage: scripts/build-from-source.sh [options] <source-package>[=<version>] <prefix> [-- <cmake args>]
#   --cc <compiler>     C compiler (default: cc, or <host>-gcc)
#   --cxx <compiler>    C++ compiler, for libraries written in C++ (default: the C compiler's own,
#                       gcc -> g++, clang -> clang++)
#   --cflags <flags>    C (and C++) flags added to the library's own
#   --host <triple>     cross build for this triple (x86_64-w64-mingw32, i686-w64-mingw32)
#   --sources <folder>  where downloaded sources are kept (default: <prefix>/../sources)
#   --configure         build with the package's ./configure and make instead of CMake (zlib's own
#                       configure takes the cross compiler from CHOST, autoconf's from --host)
#   --make-in <dir>     with --configure, make and install only that folder of the tree (FriBidi's
#                       library, without its programs, tests and manual pages)
# The prefix is also searched for libraries built earlier (libpng finds zlib there). Needs deb-src
# lines in the apt sources and dpkg-dev; scripts/install-deps.sh provides both.
set -euo pipefail

usage() { sed -n '2,19p' "$0" | sed 's/^# \{0,1\}//' >&2; exit 2; }

cc="" cxx="" cflags="" host="" sources="" system=cmake make_in=.
while [ $# -gt 0 ]; do
  case "$1" in
    --cc) cc=$2; shift 2 ;;
    --cxx) cxx=$2; shift 2 ;;
    --cflags) cflags=$2; shift 2 ;;
    --host) host=$2; shift 2 ;;
    --sources) sources=$2; shift 2 ;;
    --configure) system=configure; shift ;;
    --make-in) make_in=$2; shift 2 ;;
    -h|--help) usage ;;
    --) break ;;
    -*) echo "unknown option $1" >&2; usage ;;
    *) break ;;
  esac
done
[ $# -ge 2 ] || usage
package=$1 prefix=$2
shift 2
[ "${1:-}" = "--" ] && shift
extra=("$@")

name=${package%%=*}
mkdir -p "$prefix"
prefix=$(cd "$prefix" && pwd)
sources=${sources:-$(dirname "$prefix")/sources}
mkdir -p "$sources"
sources=$(cd "$sources" && pwd)
[ -n "$cc" ] || cc=${host:+$host-gcc}
cc=${cc:-cc}
if [ -z "$cxx" ]; then
  case "$cc" in
    *gcc*) cxx=${cc/gcc/g++} ;;
    *clang*) cxx=${cc/clang/clang++} ;;
    *) cxx=c++ ;;
  esac
fi

log() { printf 'build-from-source: %s\n' "$*" >&2; }

# --- the source, once per version ---------------------------------------------------------------
wanted="$sources/${name}_*.dsc"
[ "$package" != "$name" ] && wanted="$sources/${name}_${package#*=}.dsc" && wanted=${wanted/_[0-9]:/_}
# shellcheck disable=SC2086  # the pattern is meant to expand
if ! ls $wanted >/dev/null 2>&1; then
  # The newest version a mirror actually serves: a security update may not have reached it yet.
  if [ "$package" != "$name" ]; then
    candidates=("$package")
  else
    mapfile -t candidates < <(apt-cache showsrc "$name" 2>/dev/null | sed -n 's/^Version: /'"$name"'=/p' | sort -Vru)
  fi
  if [ ${#candidates[@]} -eq 0 ]; then
    log "apt knows no source package $name: enable deb-src lines and run apt-get update" \
        "(scripts/install-deps.sh does both)"
    exit 1
  fi
  fetched=""
  for candidate in "${candidates[@]}"; do
    log "downloading the Debian source package $candidate"
    # Into a folder of its own: a download that fails half-way leaves nothing behind.
    rm -rf "$sources/fetch" && mkdir -p "$sources/fetch"
    if (cd "$sources/fetch" && apt-get source --download-only -qq "$candidate" > ../fetch.log 2>&1); then
      mv "$sources/fetch"/* "$sources/"
      fetched=$candidate
      break
    fi
    grep -E '^E:' "$sources/fetch.log" | head -n 2 >&2 || true
  done
  rm -rf "$sources/fetch"
  [ -n "$fetched" ] || { log "no version of $name could be downloaded"; exit 1; }
  wanted="$sources/${name}_${fetched#*=}.dsc" && wanted=${wanted/_[0-9]:/_}
fi
# shellcheck disable=SC2086
dsc=$(ls -t $wanted | head -n1)
version=$(sed -n 's/^Version: //p' "$dsc" | head -n1)
tree="$sources/$name-${version#*:}"  # no epoch: make cannot have a colon in a path
if [ ! -d "$tree" ]; then
  log "unpacking $(basename "$dsc")"
  dpkg-source --no-check -x "$dsc" "$tree.tmp" >/dev/null
  mv "$tree.tmp" "$tree"
fi

# --- the build, again only when the recipe changes ------------------------------------------------
recipe="$name $version|$system $make_in|$cc $("$cc" --version 2>/dev/null | head -n1)|$cxx|$cflags|$host|${extra[*]:-}|$(sha256sum "$0" | cut -c1-16)"
stamp="$prefix/.built-$name"
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$recipe" ]; then
  log "$name $version is up to date in $prefix"
  exit 0
fi

build="$prefix/build-$name"
log "building $name $version into $prefix"
rm -rf "$build"
if [ "$system" = configure ]; then
  # configure scripts build in their source tree: a copy of it.
  cp -a "$tree" "$build"
  configure_args=(--prefix="$prefix")
  if [ -n "$host" ] && grep -q 'Generated by GNU Autoconf' "$build/configure"; then
    configure_args+=(--host="$host")
  fi
  (cd "$build" && env CC="$cc" CFLAGS="$cflags" ${host:+"CHOST=$host"} ./configure "${configure_args[@]}" "${extra[@]}" &&
     make -C "$make_in" -j"$(nproc)" && make -C "$make_in" install) > "$build.log" 2>&1 || { tail -n 30 "$build.log" >&2; exit 1; }
  printf '%s' "$recipe" > "$stamp"
  log "$name $version installed in $prefix"
  exit 0
fi

cmake_args=(
  -S "$tree" -B "$build" -G "Unix Makefiles"
  -DCMAKE_BUILD_TYPE=RelWithDebInfo
  -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix"
  -DCMAKE_C_COMPILER="$cc" -DCMAKE_C_FLAGS="$cflags" -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_CXX_FLAGS="$cflags"
  -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=ON
)
if [ -n "$host" ]; then
  case "$host" in
    *mingw*) cmake_system=Windows ;;
    *linux*) cmake_system=Linux ;;
    *) log "no CMake system name known for $host"; exit 1 ;;
  esac
  cmake_args+=(-DCMAKE_SYSTEM_NAME="$cmake_system" -DCMAKE_SYSTEM_PROCESSOR="${host%%-*}"
               -DCMAKE_RC_COMPILER="$host-windres" -DCMAKE_FIND_ROOT_PATH="$prefix;/usr/$host"
               -DCMAKE_FIND_ROOT_PATH_MODE_PROGRAM=NEVER -DCMAKE_FIND_ROOT_PATH_MODE_LIBRARY=ONLY
               -DCMAKE_FIND_ROOT_PATH_MODE_INCLUDE=ONLY -DCMAKE_FIND_ROOT_PATH_MODE_PACKAGE=ONLY)
fi
cmake "${cmake_args[@]}" "${extra[@]}" > "$build.log" 2>&1 || { tail -n 30 "$build.log" >&2; exit 1; }
{ cmake --build "$build" -j"$(nproc)" && cmake --install "$build"; } >> "$build.log" 2>&1 ||
  { tail -n 30 "$build.log" >&2; exit 1; }
printf '%s' "$recipe" > "$stamp"
log "$name $version installed in $prefix"
