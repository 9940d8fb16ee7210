#!/usr/bin/env bash
# Builds the gallery (and formview) and starts the gallery on the current display. Arguments go to
# the gallery: --scheme NAME, --save-pages DIR; KORVANE_DISPLAY=headless runs it without a window.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --run-only
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DKORVANE_BENCH=OFF >/dev/null
cmake --build build-release -j"$(nproc)" --target gallery formview
exec build-release/gallery "$@"
