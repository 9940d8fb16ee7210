#!/usr/bin/env bash
# Proves that another project can build on Korvane as its README says, in each of the ways:
# installs the libraries of an existing build (default: build/) into a private prefix, then
# builds and runs tests/consumer with find_package, add_subdirectory and FetchContent (from this
# folder), compiles it once more with pkg-config alone, and builds the examples on their own
# against the installed package. Incremental: run again, only what changed is rebuilt.
#   scripts/consumer-check.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=$(realpath "${1:-build}")
out=$build/consumer
jobs=$(nproc)
step() { printf '\n--- consumer: %s ---\n' "$*"; }

rm -rf "$out/prefix"
cmake --install "$build" --prefix "$out/prefix" --component Development >/dev/null
check() {  # program: run without a window, it must say it is fine
  # Not through tee /dev/stderr: reopening a log file that stderr points at truncates it.
  local said
  said=$(KORVANE_DISPLAY=headless "$1")
  echo "$said"
  grep -qx "consumer: ok" <<<"$said"
}

for use in package subdirectory fetch; do
  step "$use"
  # No optimisation and files compiled in batches: two of the three ways compile the whole library
  # again, and only the build matters here.
  cmake -S tests/consumer -B "$out/$use" -DKORVANE_USE=$use -DKORVANE_SOURCE="$root" \
        -DCMAKE_PREFIX_PATH="$out/prefix" -DCMAKE_BUILD_TYPE= -DCMAKE_UNITY_BUILD=ON >/dev/null
  cmake --build "$out/$use" -j"$jobs" >/dev/null
  check "$out/$use/consumer"
done

step "pkg-config"
export PKG_CONFIG_PATH="$out/prefix/lib/pkgconfig"
echo "korvane $(pkg-config --modversion korvane)"
# shellcheck disable=SC2046
c++ -O1 tests/consumer/main.cpp -o "$out/pkgconfig-consumer" $(pkg-config --cflags --libs korvane)
check "$out/pkgconfig-consumer"

step "examples on their own"
for example in examples/hello examples/formfile examples/dataentry; do
  name=$(basename "$example")
  cmake -S "$example" -B "$out/example-$name" -DCMAKE_PREFIX_PATH="$out/prefix" >/dev/null
  cmake --build "$out/example-$name" -j"$jobs" >/dev/null
  echo "$name: built"
done
step "ok"
