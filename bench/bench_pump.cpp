// The message pump: the folder walk and the pacing loop call it continuously, so an idle pass and
// a pass with one invalidated control must cost microseconds. Measured against an empty call.
#include <benchmark/benchmark.h>

#include <memory>

#include "framework/widgets/extctrls.h"
#include "framework/controls/forms.h"
#include "framework/platform/headless/headless_display.h"

using namespace korvane;

namespace {

[[gnu::noinline]] void EmptyCall() { benchmark::ClobberMemory(); }

struct PumpFixture {
    PumpFixture() {
        if (!Application->Headless()) Application->SetDisplay(std::make_unique<THeadlessDisplay>());
        // Every pass repaints and presents: the worst case, with no frame spacing to hide it.
        Application->Headless()->SetFrameIntervalMs(0);
        form = std::make_unique<TForm>(nullptr);
        form->SetClientSize(507, 327);
        bar = new TProgressBar(form.get());
        bar->SetParent(form.get());
        bar->SetBounds(272, 188, 225, 11);
        bar->SetMax(300);
        form->Show();
        Application->ProcessMessages();
    }
    std::unique_ptr<TForm> form;
    TProgressBar* bar;
};

void Baseline(benchmark::State& state) {
    for (auto _ : state)
        for (int i = 0; i < 100000; ++i) EmptyCall();
}

void PumpIdle(benchmark::State& state) {
    PumpFixture f;
    for (auto _ : state)
        for (int i = 0; i < 100000; ++i) Application->ProcessMessages();
}

void PumpInvalidated(benchmark::State& state) {
    PumpFixture f;
    int position = 0;
    for (auto _ : state)
        for (int i = 0; i < 100000; ++i) {
            f.bar->SetPosition(position = (position + 1) % 301);  // repaints the bar every pass
            Application->ProcessMessages();
        }
}

}  // namespace

BENCHMARK(Baseline)->Name("pump_idle_100k/baseline")->Unit(benchmark::kMillisecond);
BENCHMARK(PumpIdle)->Name("pump_idle_100k/framework")->Unit(benchmark::kMillisecond);
BENCHMARK(Baseline)->Name("pump_invalidated_100k/baseline")->Unit(benchmark::kMillisecond);
BENCHMARK(PumpInvalidated)->Name("pump_invalidated_100k/framework")->Unit(benchmark::kMillisecond);
