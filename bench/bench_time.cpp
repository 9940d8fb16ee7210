// The time conversions over a million mixed values and the templates of the rendering tables,
// against formatting and parsing the same fields (same widths, same separators) with snprintf and
// strtol, in the same run. bench_main.cpp prints the framework/baseline ratio of each pair.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "components/edits/Zredittime.h"

using namespace korvane;

namespace {

constexpr int kValues = 1'000'000;

const char* const kTemplates[] = {"HHHH",    "HHMM",  "HHMMSS", "HHMMSSd", "HHMMSSdcm", "HHMMSSdcmxx", "HHMMSSdcmxxx",
                                  "MMSSdcm", "SSSSdcm", "SSdcm", "Sdcm",    "+SSdcm",    "0.dcm",       "+HHMMSSdcm"};
constexpr int kTemplateCount = sizeof(kTemplates) / sizeof(kTemplates[0]);

// Times of day, durations up to 100 h and some negative differences, in microseconds.
const std::vector<std::int64_t>& Values() {
    // Built once on first call and shared by all four benchmarks, so the baseline and framework
    // sides of each pair work through identical inputs.
    static const std::vector<std::int64_t> values = [] {
        std::vector<std::int64_t> v(kValues);
        // A fixed seed with a 64-bit linear congruential step, so every run draws the same million
        // values.
        std::uint64_t x = 0x9E3779B97F4A7C15u;
        for (std::int64_t& t : v) {
            x = x * 6364136223846793005u + 1442695040888963407u;
            // The modulus is 100 h in microseconds (360,000 s × 1,000,000), so durations span 0 to
            // just under 100 h; the low 11 bits of the state are dropped first.
            t = static_cast<std::int64_t>((x >> 11) % 360'000'000'000u);
            // About one value in eight (low three state bits zero) becomes a negative difference,
            // scaled down to at most 360,000,000 µs (6 min) in magnitude.
            if ((x & 7) == 0) t = -t / 1000;
        }
        return v;
    }();
    return values;
}

struct Fields {
    bool negative;
    int h, m, s, ms, us;
};

// Splits the magnitude and keeps the sign apart; hours are not wrapped at 24. Example:
// -3,723,004,005 µs gives 3,723 whole seconds, so h=1, m=2, s=3, ms=4, us=5 and negative=true.
Fields Split(std::int64_t v) {
    Fields f{v < 0, 0, 0, 0, 0, 0};
    const std::int64_t a = v < 0 ? -v : v;
    const std::int64_t total = a / 1'000'000;
    f.h = static_cast<int>(total / 3600);
    f.m = static_cast<int>(total % 3600 / 60);
    f.s = static_cast<int>(total % 60);
    f.ms = static_cast<int>(a / 1000 % 1000);
    f.us = static_cast<int>(a % 1000);
    return f;
}

// The baseline formatter: one snprintf per value with the template's fields as fixed formats.
int FormatBaseline(char* buf, std::size_t size, int which, std::int64_t v, const char* sep) {
    const Fields f = Split(v);
    const int total = f.h * 3600 + f.m * 60 + f.s;
    const char sign = f.negative ? '-' : '+';
    // The case number is the template's index in kTemplates, so the two lists must stay in the
    // same order. sep must hold at least three characters: hours/minutes, minutes/seconds and
    // seconds/fraction.
    switch (which) {
        case 0: return std::snprintf(buf, size, "%04d", f.h % 10000);
        case 1: return std::snprintf(buf, size, "%02d%c%02d", f.h % 100, sep[0], f.m);
        case 2: return std::snprintf(buf, size, "%02d%c%02d%c%02d", f.h % 100, sep[0], f.m, sep[1], f.s);
        // One fraction digit: tenths of a second.
        case 3: return std::snprintf(buf, size, "%02d%c%02d%c%02d%c%d", f.h % 100, sep[0], f.m, sep[1], f.s, sep[2], f.ms / 100);
        case 4: return std::snprintf(buf, size, "%02d%c%02d%c%02d%c%03d", f.h % 100, sep[0], f.m, sep[1], f.s, sep[2], f.ms);
        case 5:
            // Two microsecond digits: hundredths of a millisecond (us / 10).
            return std::snprintf(buf, size, "%02d%c%02d%c%02d%c%03d%02d", f.h % 100, sep[0], f.m, sep[1], f.s, sep[2], f.ms,
                                 f.us / 10);
        case 6:
            return std::snprintf(buf, size, "%02d%c%02d%c%02d%c%03d%03d", f.h % 100, sep[0], f.m, sep[1], f.s, sep[2], f.ms,
                                 f.us);
        case 7: return std::snprintf(buf, size, "%02d%c%02d%c%03d", f.m, sep[1], f.s, sep[2], f.ms);
        // Cases 8 to 10 write whole seconds since zero, not seconds within the minute, cut to 4, 2
        // or 1 digits.
        case 8: return std::snprintf(buf, size, "%04d%c%03d", total % 10000, sep[2], f.ms);
        case 9: return std::snprintf(buf, size, "%02d%c%03d", total % 100, sep[2], f.ms);
        case 10: return std::snprintf(buf, size, "%d%c%03d", total % 10, sep[2], f.ms);
        case 11: return std::snprintf(buf, size, "%c%02d%c%03d", sign, f.s, sep[2], f.ms);
        case 12: return std::snprintf(buf, size, "0.%03d", f.ms);
        default:
            return std::snprintf(buf, size, "%c%02d%c%02d%c%02d%c%03d", sign, f.h % 100, sep[0], f.m, sep[1], f.s, sep[2], f.ms);
    }
}

// Before timing, every 97th value is compared with the framework's text, and the run is aborted on
// the first mismatch. 97 leaves remainder 13 against 14 templates and shares no factor with 14, so
// the samples reach every template.
void Format_Baseline(benchmark::State& state) {
    const auto& values = Values();
    const char* sep = TZREditTime::DefaultSeparator().c_str();
    for (int i = 0; i < kValues; i += 97) {  // the baseline writes the very same texts
        char buf[32];
        const int n = FormatBaseline(buf, sizeof buf, i % kTemplateCount, values[i], sep);
        if (std::string(buf, n) != TZREditTime::TimeToString64(values[i], kTemplates[i % kTemplateCount], false)) {
            state.SkipWithError(("baseline differs for " + std::string(kTemplates[i % kTemplateCount])).c_str());
            return;
        }
    }
    for (auto _ : state) {
        std::size_t bytes = 0;
        for (int i = 0; i < kValues; ++i) {
            char buf[32];
            const int n = FormatBaseline(buf, sizeof buf, i % kTemplateCount, values[i], sep);
            // Building a std::string here makes the baseline pay for the same result object the
            // framework returns.
            const std::string text(buf, static_cast<std::size_t>(n));  // both sides hand back a string
            bytes += text.size();
        }
        benchmark::DoNotOptimize(bytes);
    }
    // Yields an items-per-second counter next to the time.
    state.SetItemsProcessed(state.iterations() * kValues);
}

void Format_Framework(benchmark::State& state) {
    const auto& values = Values();
    for (auto _ : state) {
        std::size_t bytes = 0;
        for (int i = 0; i < kValues; ++i) bytes += TZREditTime::TimeToString64(values[i], kTemplates[i % kTemplateCount], false).size();
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(state.iterations() * kValues);
}

// --- parsing ----------------------------------------------------------------------------------

struct Texts {
    // The framework's own rendering of each value, in the order of Values(), so both parsers read
    // identical strings.
    std::vector<std::string> text;
    // Per template: where each field stands in the text, its width and what one unit is worth.
    struct Field {
        // pos and width locate a digit run in the rendered text; unit is the microseconds one step
        // of that run is worth.
        int pos, width;
        std::int64_t unit;
    };
    std::vector<std::vector<Field>> layout;
    // Index of the '+' sign slot per template, or -1 when the template has no sign.
    std::vector<int> signPos;
};

const Texts& ParseInput() {
    static const Texts texts = [] {
        Texts t;
        const auto& values = Values();
        t.text.reserve(kValues);
        for (int i = 0; i < kValues; ++i)
            t.text.push_back(TZREditTime::TimeToString64(values[i], kTemplates[i % kTemplateCount], false));
        // The layouts, read off the rendered texts once: positions are fixed per template.
        for (const char* tmpl : kTemplates) {
            // A '.' is inserted after the last H, M and S unless that letter ends the template,
            // standing in for a one-character separator. Example: "HHMMSSdcm" becomes
            // "HH.MM.SS.dcm", putting H at 0-1, M at 3-4, S at 6-7 and d, c, m at 9, 10, 11.
            std::string expanded = tmpl;
            const char letters[3] = {'H', 'M', 'S'};
            for (int k = 0; k < 3; ++k) {
                const std::size_t p = expanded.rfind(letters[k]);
                if (p != std::string::npos && p + 1 < expanded.size()) expanded.insert(p + 1, 1, '.');
            }
            std::vector<Texts::Field> fields;
            // Letters with run=true take their whole span as one field; d, c and m are single
            // digits.
            auto add = [&](char letter, std::int64_t unit, bool run) {
                const std::size_t first = expanded.find(letter);
                if (first == std::string::npos) return;
                const std::size_t last = run ? expanded.rfind(letter) : first;
                const int width = static_cast<int>(last - first + 1);
                // The microsecond digits scale by their count: "x" counts 100 µs per step, "xx"
                // 10, "xxx" 1, matching the us/10 and us formats above.
                if (letter == 'x') unit = width == 1 ? 100 : width == 2 ? 10 : 1;
                fields.push_back({static_cast<int>(first), width, unit});
            };
            add('H', 3'600'000'000, true);
            add('M', 60'000'000, true);
            add('S', 1'000'000, true);
            add('d', 100'000, false);
            add('c', 10'000, false);
            add('m', 1'000, false);
            add('x', 1, true);
            t.layout.push_back(fields);
            const std::size_t sign = expanded.find('+');
            t.signPos.push_back(sign == std::string::npos ? -1 : static_cast<int>(sign));
        }
        return t;
    }();
    return texts;
}

// Sums each field's strtol value times its unit. Example: digits 01, 02, 03, 0, 0, 4 under
// "HHMMSSdcm" give 3,600,000,000 + 120,000,000 + 3,000,000 + 4,000 = 3,723,004,000 µs.
std::int64_t ParseBaseline(const Texts& in, int i) {
    const int which = i % kTemplateCount;
    const char* text = in.text[i].c_str();
    std::int64_t v = 0;
    for (const Texts::Field& f : in.layout[which]) {
        // Widths here are at most 4, well inside the 15 digits plus terminator this buffer holds.
        char piece[16];
        std::memcpy(piece, text + f.pos, static_cast<std::size_t>(f.width));
        piece[f.width] = '\0';
        v += std::strtol(piece, nullptr, 10) * f.unit;
    }
    // The sign is read only where the template has a '+' slot.
    if (const int p = in.signPos[which]; p >= 0 && text[p] == '-') v = -v;
    return v;
}

void Parse_Baseline(benchmark::State& state) {
    const Texts& in = ParseInput();
    // The same sampled agreement check as the formatter's, against the framework's parse of the
    // same text.
    for (int i = 0; i < kValues; i += 97) {  // the baseline reads the very same values
        if (ParseBaseline(in, i) != TZREditTime::StringToTime64(in.text[i], kTemplates[i % kTemplateCount])) {
            state.SkipWithError(("baseline differs for " + in.text[i]).c_str());
            return;
        }
    }
    for (auto _ : state) {
        std::int64_t sum = 0;
        // Summing the results keeps the parses from being optimised away.
        for (int i = 0; i < kValues; ++i) sum += ParseBaseline(in, i);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kValues);
}

void Parse_Framework(benchmark::State& state) {
    const Texts& in = ParseInput();
    for (auto _ : state) {
        std::int64_t sum = 0;
        for (int i = 0; i < kValues; ++i) sum += TZREditTime::StringToTime64(in.text[i], kTemplates[i % kTemplateCount]);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kValues);
}

BENCHMARK(Format_Baseline)->Name("time_format_1M/baseline")->Unit(benchmark::kMillisecond);
BENCHMARK(Format_Framework)->Name("time_format_1M/framework")->Unit(benchmark::kMillisecond);
BENCHMARK(Parse_Baseline)->Name("time_parse_1M/baseline")->Unit(benchmark::kMillisecond);
BENCHMARK(Parse_Framework)->Name("time_parse_1M/framework")->Unit(benchmark::kMillisecond);

}  // namespace
