// What following the desktop's colour scheme adds to a program's start, against the least its
// first paint does: one push button's face. Run it without a session bus (nothing to ask: it must
// cost next to nothing) and inside one without a settings portal (one question to the bus), e.g.
//   env -u DBUS_SESSION_BUS_ADDRESS build/korvane_bench --benchmark_filter=desktop_scheme
//   dbus-run-session -- build/korvane_bench --benchmark_filter=desktop_scheme
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "framework/graphics/bitmap.h"
#include "framework/graphics/graphics.h"
#include "framework/platform/desktop_scheme.h"
#include "framework/widgets/style.h"

using namespace korvane;

namespace {

void Baseline(benchmark::State& state) {
    TBitmap bitmap(75, 25);
    TCanvas canvas(bitmap);
    for (auto _ : state) {
        CurrentStyle().DrawElement(canvas, Bounds(0, 0, 75, 25), seButton, {});
        benchmark::DoNotOptimize(bitmap.Data());
    }
}

void Follow(benchmark::State& state) {
#ifndef _WIN32
    unsetenv("KORVANE_SCHEME");
#endif
    for (auto _ : state) FollowDesktopColorScheme();
    SetColorScheme(nullptr);
}

}  // namespace

BENCHMARK(Baseline)->Name("desktop_scheme/baseline")->Unit(benchmark::kMicrosecond);
BENCHMARK(Follow)->Name("desktop_scheme/framework")->Unit(benchmark::kMicrosecond);
