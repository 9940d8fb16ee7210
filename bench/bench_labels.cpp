// The status label's information box (look 3) repainted with a 2,000-word caption, against the
// least any word wrap must do: measuring each of those words once with the canvas. The wrap may
// not measure the whole remaining caption again for every cut it tries.
#include <benchmark/benchmark.h>

#include <vector>

#include "components/labels/Zrlabelinfo.h"
#include "framework/graphics/bitmap.h"
#include "framework/graphics/graphics.h"

using namespace korvane;

namespace {

constexpr int kWords = 2000;

std::vector<WideString> Words() {
    const WideString vocabulary[] = {u"the",       u"driver",  u"update", u"of",      u"a",         u"protection",
                                     u"key",       u"runs",    u"in",     u"silence", u"while",     u"progress",
                                     u"is",        u"shown",   u"and",    u"then",    u"reconnect", u"Installation",
                                     u"terminée.", u"Redémarrez", u"l'ordinateur", u"x"};
    std::vector<WideString> words;
    for (int i = 0; i < kWords; ++i) words.push_back(vocabulary[(i * 7 + i / 5) % std::size(vocabulary)]);
    return words;
}

WideString Caption() {
    WideString caption;
    for (const WideString& w : Words()) caption += (caption.empty() ? u"" : u" ") + w;
    return caption;
}

void Baseline(benchmark::State& state) {
    const std::vector<WideString> words = Words();
    TCanvas canvas;
    canvas.Font().SetName("Arial");
    canvas.Font().SetHeight(-13);
    canvas.Font().SetStyle({fsBold});
    for (auto _ : state) {
        int total = 0;
        for (const WideString& w : words) total += canvas.TextWidth(w);
        benchmark::DoNotOptimize(total);
    }
}

// The box's size sets what the repaint costs besides the wrap: one gradient line per pixel row
// and the glyphs of the lines that show.
void Repaint(benchmark::State& state, int width, int height) {
    TZRLabelInfo label(nullptr);
    label.SetBounds(0, 0, width, height);
    label.SetLabelType(3);
    label.SetCaption(Caption());
    TBitmap bitmap(width, height);
    for (auto _ : state) {
        label.PaintTo(bitmap);
        benchmark::DoNotOptimize(bitmap.Data());
        benchmark::ClobberMemory();
    }
}

}  // namespace

// Four lines of an information box show; the rest of the caption is wrapped below its edge.
BENCHMARK(Baseline)->Name("wrap_2000_words/baseline")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Repaint, box_300x64, 300, 64)->Name("wrap_2000_words/framework")->Unit(benchmark::kMicrosecond);
// A box five times the area, twelve lines showing: the drawing's share grows.
BENCHMARK(Baseline)->Name("wrap_2000_words_400x200/baseline")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Repaint, box_400x200, 400, 200)->Name("wrap_2000_words_400x200/framework")->Unit(benchmark::kMicrosecond);
