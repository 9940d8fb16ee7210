#!/usr/bin/env bash
# Builds the driver update utility and starts it on the current display.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --run-only
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DKORVANE_BENCH=OFF >/dev/null
cmake --build build-release -j"$(nproc)" --target driverupdate
exec build-release/driverupdate "$@"
