#!/usr/bin/env bash
# Builds everything and runs every test: unit tests (under an X server, so the SDL2 backend is
# tested too), the end-to-end tests of the real program, the Windows build with its tests under
# Wine, the sanitizer builds and short fuzz runs. Each step's time is printed as it ends.
set -euo pipefail
cd "$(dirname "$0")/.."
started=$(date +%s) step_started=$(date +%s) step_name="install what the build needs"
step() {
  local now; now=$(date +%s)
  printf '\n--- %s: %d s (%d min %02d s in all)\n' "$step_name" $((now - step_started)) \
    $(((now - started) / 60)) $(((now - started) % 60))
  step_started=$now step_name=$*
  printf '\n=== %s ===\n' "$*"
}
scripts/install-deps.sh
jobs=$(nproc)
# Every test and picture in the classic colours, whatever the desktop of the machine prefers.
export KORVANE_SCHEME=classic

step "build"
# Unity builds: the libraries and programs are compiled in batches of files, about twice as fast on
# two cores; the tests and benchmarks stay one file per unit.
unity=-DCMAKE_UNITY_BUILD=ON
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo $unity >/dev/null
cmake --build build -j"$jobs"

# The SDL2 tests share one X server's keyboard focus and pointer: they run one at a time.
xctest() {  # build-dir
  xvfb-run -a -s "-screen 0 1280x1024x24" ctest --test-dir "$1" --output-on-failure -j"$jobs" -E '^Sdl'
  xvfb-run -a -s "-screen 0 1280x1024x24" ctest --test-dir "$1" --output-on-failure -R '^Sdl'
}

step "other projects: find_package, add_subdirectory, FetchContent, pkg-config"
scripts/consumer-check.sh build

step "the utility's .deb"
deb=$(scripts/make-deb.sh build)
# grep reads the whole list: with -q it would stop early and break dpkg-deb's pipe.
dpkg-deb --contents "$deb" | grep './usr/share/applications/driverupdate.desktop' >/dev/null
# Installing it into a fresh Debian root takes minutes and the network: only when asked.
if [ "${KORVANE_DEB_INSTALL_CHECK:-0}" = 1 ]; then scripts/deb-install-check.sh "$deb"; fi

step "unit tests"
xctest build

step "end-to-end tests"
tests/e2e/run.sh build

# 32-bit Wine cannot run on these machines: the i686 programs are checked by their imports only.
step "Windows: cross-build (x86_64 with its tests, i686), only system DLLs imported, the zip files"
scripts/build-windows.sh --tests --pack

step "Windows: unit tests under Wine (the Win32 display's in Xvfb)"
scripts/wine-tests.sh build-win64

step "Windows: end-to-end under Wine"
tests/e2e/wine.sh build-win64 build

step "Windows: the package search against dir /s under Wine (benchmark)"
WINEPREFIX=$PWD/build-win64/e2e/prefix WINEDEBUG=-all KORVANE_DISPLAY=headless wine build-win64/bench_walk.exe
WINEPREFIX=$PWD/build-win64/e2e/prefix wineserver -k 2>/dev/null || true

# One clang build serves both: everything is compiled with AddressSanitizer and UBSan (and the
# fuzzers' coverage hooks, which cost the tests nothing), so the library is compiled once for both.
step "address + undefined behaviour sanitizers (clang), with the fuzz targets"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DKORVANE_FUZZ=ON -DKORVANE_BENCH=OFF $unity >/dev/null
cmake --build build-fuzz -j"$jobs"
export UBSAN_OPTIONS=print_stacktrace=1
ASAN_OPTIONS=detect_leaks=1 xvfb-run -a -s "-screen 0 1280x1024x24" \
  ctest --test-dir build-fuzz --output-on-failure -j"$jobs" -E '^Sdl'
ASAN_OPTIONS=detect_leaks=1 xvfb-run -a -s "-screen 0 1280x1024x24" \
  ctest --test-dir build-fuzz --output-on-failure -R '^Sdl'
# The real program with its leak checks: every run must end with status 0.
tests/e2e/run.sh build-fuzz
unset UBSAN_OPTIONS

step "thread sanitizer"
cmake -S . -B build-tsan -DKORVANE_SANITIZE=thread -DKORVANE_BENCH=OFF $unity >/dev/null
cmake --build build-tsan -j"$jobs" --target framework_tests app_tests
TSAN_OPTIONS=halt_on_error=1 KORVANE_DISPLAY=headless build-tsan/framework_tests --gtest_filter='Threads.*:InputDispatch.*'
TSAN_OPTIONS=halt_on_error=1 KORVANE_DISPLAY=headless build-tsan/app_tests --gtest_filter='UpdateRun.*'

step "fuzzing (short runs)"
targets=$(cd tests/fuzz && ls fuzz_*.cpp | sed 's/\.cpp$//')
for t in $targets; do
  mkdir -p "build-fuzz/corpus-$t"
  build-fuzz/"$t" -max_total_time="${FUZZ_SECONDS:-30}" -print_final_stats=0 -artifact_prefix=build-fuzz/ \
    "build-fuzz/corpus-$t" "tests/fuzz/corpus/$t"
done

step "all tests passed"
printf '%d min %02d s in all\n' $((($(date +%s) - started) / 60)) $((($(date +%s) - started) % 60))
