// Loading a form file of many labels, as the designer will: the cost per component may not grow
// with the number of components. The baseline reads the same 100,000 labels as ten forms of
// 10,000, so that a ratio near 1 says the load is linear; the per_label counters show the time per
// label for forms of 1,000 to 100,000 labels.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "components/register.h"
#include "framework/controls/forms.h"
#include "framework/core/streaming.h"
#include "framework/platform/headless/headless_display.h"

using namespace korvane;

namespace {

constexpr int kLabels = 100'000;
constexpr int kParts = 10;

std::string FormText(int labels) {
    std::string text = "object Form1: TForm\n  ClientWidth = 800\n  ClientHeight = 600\n";
    for (int i = 1; i <= labels; ++i) {
        const std::string n = std::to_string(i);
        text += "  object Label" + n + ": TLabel\n    Left = " + std::to_string(i % 700) + "\n    Top = " +
                std::to_string(i % 580) + "\n    Caption = 'Label " + n + "'\n  end\n";
    }
    return text + "end\n";
}

void Setup() {
    if (!Application->Headless()) Application->SetDisplay(std::make_unique<THeadlessDisplay>());
    RegisterComponentLibrary();
}

// Reads `forms` copies of a form of `labels` labels; destroying them is not timed.
void Load(benchmark::State& state, int forms, int labels) {
    Setup();
    const std::string text = FormText(labels);
    for (auto _ : state) {
        std::vector<std::unique_ptr<TForm>> loaded;
        for (int f = 0; f < forms; ++f) {
            loaded.push_back(std::make_unique<TForm>(nullptr));
            ReadComponent(*loaded.back(), text);
        }
        state.PauseTiming();
        loaded.clear();
        state.ResumeTiming();
    }
    state.counters["per_label"] = benchmark::Counter(double(forms) * labels,
                                                     benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}

void Baseline(benchmark::State& state) { Load(state, kParts, kLabels / kParts); }
void Framework(benchmark::State& state) { Load(state, 1, kLabels); }
void PerSize(benchmark::State& state) { Load(state, 1, int(state.range(0))); }

}  // namespace

BENCHMARK(Baseline)->Name("load_100000_labels/baseline")->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(Framework)->Name("load_100000_labels/framework")->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(PerSize)->Name("load_labels")->Arg(1'000)->Arg(10'000)->Arg(40'000)->Arg(100'000)
    ->Unit(benchmark::kMillisecond)->Iterations(1);
