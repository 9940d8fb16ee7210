// A full repaint of the utility's window (every control drawn into the back buffer) against a
// memcpy of a frame of the same size: what the painting pipeline costs above moving the pixels.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "app/Unitmainform.h"
#include "components/register.h"
#include "framework/platform/headless/headless_display.h"

using namespace korvane;

namespace {

void Baseline(benchmark::State& state) {
    std::vector<std::uint32_t> from(507 * 327, 0xFF336699u), to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size() * sizeof(from[0]));
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}

void Repaint(benchmark::State& state) {
    RegisterComponentLibrary();
    if (!Application->Headless()) Application->SetDisplay(std::make_unique<THeadlessDisplay>());
    Application->Headless()->SetFrameIntervalMs(0);
    auto form = std::make_unique<TMainForm>(nullptr);
    form->Show();
    Application->ProcessMessages();
    for (auto _ : state) {
        form->Invalidate();
        form->Update();
        benchmark::DoNotOptimize(form->BackBuffer().Data());
    }
}

}  // namespace

BENCHMARK(Baseline)->Name("utility_full_repaint/baseline")->Unit(benchmark::kMicrosecond);
BENCHMARK(Repaint)->Name("utility_full_repaint/framework")->Unit(benchmark::kMicrosecond);
