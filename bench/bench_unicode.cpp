// What the Unicode algorithms cost a label's paint: the bidirectional analysis and visual runs of
// a 60-character line, and stepping over its grapheme clusters, each against copying the same
// string (the least a paint does with its caption). bench_main.cpp prints the ratios.
#include <benchmark/benchmark.h>

#include <string>

#include "framework/text/unicode.h"

using namespace korvane;

namespace {

const std::u16string kLatin = u"Searching for the installed driver, version 4.2 (2016-03-01)";
const std::u16string kMixed = u"Driver \u05D3\u05E8\u05D9\u05D9\u05D1\u05E8 4.2 \u05DE\u05D5\u05EA\u05E7\u05DF (ok) "
                              u"\u0627\u0644\u062A\u062B\u0628\u064A\u062A \u062A\u0645 done and up to date.";

void CopyString(benchmark::State& state, const std::u16string& text) {
    for (auto _ : state) {
        std::u16string copy = text;
        benchmark::DoNotOptimize(copy.data());
    }
}

void BidiLine(benchmark::State& state, const std::u16string& text) {
    for (auto _ : state) {
        const TBidiParagraph paragraph = AnalyseBidi(text, TTextDirection::Auto);
        const std::vector<TBidiRun> runs = VisualRuns(paragraph, text, 0, int(text.size()));
        benchmark::DoNotOptimize(runs.data());
    }
}

void Graphemes(benchmark::State& state, const std::u16string& text) {
    for (auto _ : state) {
        int clusters = 0;
        for (int i = 0; i < int(text.size()); i = NextGraphemeBoundary(text, i)) ++clusters;
        benchmark::DoNotOptimize(clusters);
    }
}

}  // namespace

BENCHMARK_CAPTURE(CopyString, latin, kLatin)->Name("bidi_latin_60/baseline");
BENCHMARK_CAPTURE(BidiLine, latin, kLatin)->Name("bidi_latin_60/framework");
BENCHMARK_CAPTURE(CopyString, mixed, kMixed)->Name("bidi_mixed_60/baseline");
BENCHMARK_CAPTURE(BidiLine, mixed, kMixed)->Name("bidi_mixed_60/framework");
BENCHMARK_CAPTURE(CopyString, graphemes, kLatin)->Name("graphemes_latin_60/baseline");
BENCHMARK_CAPTURE(Graphemes, latin, kLatin)->Name("graphemes_latin_60/framework");
