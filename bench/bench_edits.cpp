// The value edits' text conversions over a million texts each, against the C library doing the
// same work in the same run: numbers with two decimals under a comma locale (strtod and snprintf,
// with the comma swapped for the point), and dates in day-month-year order (sscanf and snprintf
// with a day count of their own). Then a key typed into a word-wrapped memo of 10,000 lines,
// from the key event to the presented frame, against the same in a memo of 10 lines of the same
// size. bench_main.cpp prints the framework/baseline ratio of each pair.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "components/edits/Zreditdate.h"
#include "components/edits/Zreditnum.h"
#include "components/edits/Zrmemo.h"
#include "components/register.h"
#include "framework/controls/forms.h"
#include "framework/platform/headless/headless_display.h"

using namespace korvane;

namespace {

// One million texts per run. Each benchmark loops over all of them, so items per second comes from
// kTexts times the iteration count.
constexpr int kTexts = 1'000'000;
constexpr int kDecimals = 2;

// Returns kTexts values in the inclusive range low..high from a fixed-seed linear congruential
// step. Every call, and so every run, yields the same sequence. Bits above the lowest 20 are
// reduced modulo the span, e.g. low 2, high 73,050 gives a span of 73,049.
std::vector<int> RandomValues(int low, int high) {
    std::vector<int> v(kTexts);
    std::uint64_t x = 0x9E3779B97F4A7C15u;
    for (int& value : v) {
        x = x * 6364136223846793005u + 1442695040888963407u;
        value = low + static_cast<int>((x >> 20) % static_cast<std::uint64_t>(high - low + 1));
    }
    return v;
}

// --- numbers ----------------------------------------------------------------------------------

const std::vector<int>& Amounts() {
    // Built once on first use. The values are read as hundredths, so -5,000,000 is -50000,00.
    static const std::vector<int> values = RandomValues(-5'000'000, 50'000'000);  // -50000,00 .. 500000,00
    return values;
}

// Each amount's text held twice at the same index: wide for the framework, narrow for the C
// library.
struct NumberTexts {
    std::vector<WideString> wide;  // as the edit holds them
    std::vector<std::string> narrow;
};

const NumberTexts& Numbers() {
    // Built on first use, outside any timing loop. Both vectors stay the same length and in the
    // same order as Amounts().
    static const NumberTexts texts = [] {
        NumberTexts t;
        for (int v : Amounts()) {
            t.wide.push_back(TZREditNum::ValueToText(v, kDecimals, u','));
            std::string n;
            // Narrows by casting each code unit to char, giving the form strtod and snprintf work
            // on.
            for (char16_t c : t.wide.back()) n += static_cast<char>(c);
            t.narrow.push_back(n);
        }
        return t;
    }();
    return texts;
}

// The baseline reading: the comma made a point, strtod, then scaled and rounded as described.
std::int64_t ReadBaseline(const std::string& text) {
    char buffer[32];
    std::size_t n = 0;
    for (char c : text) buffer[n++] = c == ',' ? '.' : c;
    buffer[n] = '\0';
    char* end;
    double x = std::strtod(buffer, &end);
    // Any character strtod did not consume makes the text unreadable, giving 0. An empty text also
    // gives 0.
    if (end != buffer + n) return 0;
    for (int k = 0; k < kDecimals; ++k) x *= 10;
    const double whole = std::trunc(x), fraction = x - whole;
    // Rounds to the nearest integer because the scaled double can fall just short. For example,
    // "1234,56" becomes 1234.56, and times 100 may come out as 123455.99…. trunc then gives 123455
    // with a fraction above 0.5, so the result is 123456.
    return static_cast<std::int64_t>(whole + (fraction > 0.5) - (fraction < -0.5));
}

void NumberRead_Baseline(benchmark::State& state) {
    const NumberTexts& in = Numbers();
    // Compares about 10,310 samples (every 97th of a million) before timing starts. On the first
    // difference the benchmark stops with an error and returns, so no ratio is reported for
    // readers that disagree.
    for (int i = 0; i < kTexts; i += 97)  // the baseline reads the very same values
        if (ReadBaseline(in.narrow[i]) != TZREditNum::TextToValue(in.wide[i], kDecimals, u',')) {
            state.SkipWithError(("baseline differs for " + in.narrow[i]).c_str());
            return;
        }
    for (auto _ : state) {
        std::int64_t sum = 0;
        for (const std::string& text : in.narrow) sum += ReadBaseline(text);
        // The running sum, kept through DoNotOptimize, stops the compiler from dropping reads
        // whose results are otherwise unused.
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kTexts);
}

void NumberRead_Framework(benchmark::State& state) {
    const NumberTexts& in = Numbers();
    for (auto _ : state) {
        std::int64_t sum = 0;
        for (const WideString& text : in.wide) sum += TZREditNum::TextToValue(text, kDecimals, u',');
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kTexts);
}

// The baseline writing: "%.*f" of value / 100, the point made a comma.
std::string WriteBaseline(int value) {
    char buffer[32];
    // For example, 123456 prints as "1234.56" and becomes "1234,56", and -5 becomes "-0,05".
    const int n = std::snprintf(buffer, sizeof buffer, "%.*f", kDecimals, value / 100.0);
    for (int i = 0; i < n; ++i)
        if (buffer[i] == '.') buffer[i] = ',';
    return std::string(buffer, static_cast<std::size_t>(n));
}

void NumberWrite_Baseline(benchmark::State& state) {
    const std::vector<int>& values = Amounts();
    for (int i = 0; i < kTexts; i += 97)  // the baseline writes the very same texts
        if (WriteBaseline(values[i]) != Numbers().narrow[i]) {
            state.SkipWithError("baseline differs");
            return;
        }
    for (auto _ : state) {
        std::size_t length = 0;
        for (int v : values) length += WriteBaseline(v).size();
        benchmark::DoNotOptimize(length);
    }
    state.SetItemsProcessed(state.iterations() * kTexts);
}

void NumberWrite_Framework(benchmark::State& state) {
    const std::vector<int>& values = Amounts();
    for (auto _ : state) {
        std::size_t length = 0;
        for (int v : values) length += TZREditNum::ValueToText(v, kDecimals, u',').size();
        benchmark::DoNotOptimize(length);
    }
    state.SetItemsProcessed(state.iterations() * kTexts);
}

// --- dates ------------------------------------------------------------------------------------

const TZREditDate::TSlotOrder kDayMonthYear{1, 2, 3};

const std::vector<int>& Days() {
    // Day numbers 2..73,050, where 2 is 1 January 1900 by DayNumberBaseline's count.
    static const std::vector<int> values = RandomValues(2, 73'050);  // 1900 to 2099
    return values;
}

struct DateTexts {
    std::vector<WideString> wide;
    std::vector<std::string> narrow;
};

const DateTexts& Dates() {
    static const DateTexts texts = [] {
        DateTexts t;
        for (int v : Days()) {
            t.wide.push_back(TZREditDate::DateToText(v, kDayMonthYear, u'/'));
            // Narrowed by converting each char16_t to char through the std::string iterator
            // constructor.
            t.narrow.push_back(std::string(t.wide.back().begin(), t.wide.back().end()));
        }
        return t;
    }();
    return texts;
}

// The baseline's own calendar: days of whole years, then of whole months.
int DayNumberBaseline(int year, int month, int day) {
    // kBefore holds the days before each month in a common year. The leap day is added separately
    // below for months after February.
    static const int kBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    static const int kLength[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Years outside 1900..9999, months outside 1..12, and days below 1 all yield 0. Day 31 of a
    // 30-day month, or 29 February in a common year, is caught on the next check.
    if (year < 1900 || year > 9999 || month < 1 || month > 12 || day < 1) return 0;
    const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    if (day > kLength[month - 1] + (leap && month == 2)) return 0;
    const int y = year - 1;
    // Counts days before the year, adds leap days, the days before the month and the day, then
    // shifts. For example, 1 January 1900: y = 1899, 693135 + 474 - 18 + 4 + 0 + 1 = 693596, minus
    // 693,594 gives 2.
    return y * 365 + y / 4 - y / 100 + y / 400 + kBefore[month - 1] + (leap && month > 2) + day - 693'594;
}

int ReadDateBaseline(const std::string& text) {
    int day, month, year;
    // Only exactly ten characters parse; anything else, or a failed scan, gives 0. The framework's
    // result is compared without looking at its `valid` flag.
    if (text.size() != 10 || std::sscanf(text.c_str(), "%2d/%2d/%4d", &day, &month, &year) != 3) return 0;
    return DayNumberBaseline(year, month, day);
}

void DateRead_Baseline(benchmark::State& state) {
    const DateTexts& in = Dates();
    for (int i = 0; i < kTexts; i += 97) {
        bool valid;
        if (ReadDateBaseline(in.narrow[i]) != TZREditDate::TextToDate(in.wide[i], kDayMonthYear, valid)) {
            state.SkipWithError(("baseline differs for " + in.narrow[i]).c_str());
            return;
        }
    }
    for (auto _ : state) {
        std::int64_t sum = 0;
        for (const std::string& text : in.narrow) sum += ReadDateBaseline(text);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kTexts);
}

void DateRead_Framework(benchmark::State& state) {
    const DateTexts& in = Dates();
    for (auto _ : state) {
        std::int64_t sum = 0;
        bool valid;
        for (const WideString& text : in.wide) sum += TZREditDate::TextToDate(text, kDayMonthYear, valid);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kTexts);
}

// The baseline's own calendar the other way: whole years first, then months.
std::string WriteDateBaseline(int dayNumber) {
    int days = dayNumber + 693'593;  // days since 1 January 0001
    const int n400 = days / 146'097;
    // Splits the count into 400-, 100-, 4- and 1-year cycles. For day number 2, days = 693595
    // gives n400 = 4, n100 = 2, n4 = 24 and n1 = 3 with 0 left, so the year is 1900 and the date
    // is "01/01/1900".
    days %= 146'097;
    int n100 = days / 36'524;
    // The last day of a 400-year cycle (remainder 146,096) would give 4. Clamping to 3 keeps it as
    // the final day of the last century's leap year.
    if (n100 == 4) n100 = 3;
    days -= n100 * 36'524;
    const int n4 = days / 1461;
    days %= 1461;
    int n1 = days / 365;
    // Likewise, remainder 1,460 is 31 December of the fourth, leap year, not the first day of a
    // fifth year.
    if (n1 == 4) n1 = 3;
    days -= n1 * 365;
    const int year = n400 * 400 + n100 * 100 + n4 * 4 + n1 + 1;
    const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    const int lengths[12] = {31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int month = 0;
    while (days >= lengths[month]) days -= lengths[month++];
    char buffer[32];
    const int n = std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d", days + 1, month + 1, year);
    return std::string(buffer, static_cast<std::size_t>(n));
}

void DateWrite_Baseline(benchmark::State& state) {
    const std::vector<int>& values = Days();
    for (int i = 0; i < kTexts; i += 97)
        if (WriteDateBaseline(values[i]) != Dates().narrow[i]) {
            state.SkipWithError(("baseline differs for " + Dates().narrow[i]).c_str());
            return;
        }
    for (auto _ : state) {
        std::size_t length = 0;
        for (int v : values) length += WriteDateBaseline(v).size();
        benchmark::DoNotOptimize(length);
    }
    state.SetItemsProcessed(state.iterations() * kTexts);
}

void DateWrite_Framework(benchmark::State& state) {
    const std::vector<int>& values = Days();
    for (auto _ : state) {
        std::size_t length = 0;
        for (int v : values) length += TZREditDate::DateToText(v, kDayMonthYear, u'/').size();
        benchmark::DoNotOptimize(length);
    }
    state.SetItemsProcessed(state.iterations() * kTexts);
}

// --- a key in a memo --------------------------------------------------------------------------

// A memo of `lines` lines of about 90 characters, word-wrapped, the caret in the middle line, and
// one key typed per iteration (a letter, then Backspace) from the event to the presented frame.
void TypeIntoMemo(benchmark::State& state, int lines) {
    RegisterComponentLibrary();
    // A display already set by an earlier benchmark is kept. A new headless display is installed
    // only when there is none.
    if (!Application->Headless()) Application->SetDisplay(std::make_unique<THeadlessDisplay>());
    THeadlessDisplay& display = *Application->Headless();
    // A zero frame interval keeps presents from being held back. The check after the loop expects
    // at least one present per key.
    display.SetFrameIntervalMs(0);
    auto form = std::make_unique<TForm>(nullptr);
    form->SetClientSize(420, 320);
    auto* memo = new TZRMemo(form.get());
    memo->SetParent(form.get());
    memo->SetBounds(10, 10, 400, 300);
    memo->SetScrollBars(ssVertical);
    memo->SetMaxLine(lines + 1);
    WideString text;
    for (int i = 0; i < lines; ++i) {
        // Every line has the same length, differing only in its digit, and holds enough words to
        // wrap once at the 400-pixel width. The check after the loop relies on this, wanting at
        // least two rows per line.
        text += u"Line " + WideString(1, u'0' + i % 10) +
                u" of the memo holds words enough to wrap once at this width, and a few more after.";
        // Lines are joined by CR LF with none after the last, so the memo holds exactly `lines`
        // lines.
        if (i + 1 < lines) text += u"\r\n";
    }
    memo->SetText(text);
    form->Show();
    memo->SetFocus();
    // Half the text's length puts the caret about in the middle line.
    memo->SetSelStart(static_cast<int>(text.size() / 2));
    // Handles showing, layout and the first paint before timing, so the first iteration pays only
    // for its key.
    Application->ProcessMessages();

    const std::uint32_t window = form->Window()->Id();
    // Frames presented during setup are subtracted below, so only frames from typed keys count.
    const int presentedBefore = display.PresentCount(window);
    bool letter = true;
    for (auto _ : state) {
        TDisplayEvent e;
        e.window = window;
        e.kind = TDisplayEvent::KeyDown;
        // Each key is posted as KeyDown, Char and KeyUp. A letter alternates with Backspace
        // (character 8), so every two iterations leave the text as it started and the memo does
        // not grow.
        e.key = letter ? static_cast<unsigned short>('A') : static_cast<unsigned short>(VK_BACK);
        display.Post(e);
        TDisplayEvent c = e;
        c.kind = TDisplayEvent::Char;
        c.ch = letter ? u'a' : 8;
        display.Post(c);
        e.kind = TDisplayEvent::KeyUp;
        display.Post(e);
        // Delivers all three events and the repaint they cause within the timed iteration.
        Application->ProcessMessages();
        letter = !letter;
    }
    if (display.PresentCount(window) - presentedBefore < static_cast<int>(state.iterations()))
        state.SkipWithError("a key did not reach the screen");
    if (memo->RowCount() < 2 * lines) state.SkipWithError("the lines do not wrap");
}

void Memo_Baseline(benchmark::State& state) { TypeIntoMemo(state, 10); }
// Both memos have the same size and line texts, so only the line count differs between the pair.
void Memo_Framework(benchmark::State& state) { TypeIntoMemo(state, 10'000); }

}  // namespace

// Milliseconds, since each iteration converts a whole million texts.
BENCHMARK(NumberRead_Baseline)->Name("number_read_1M/baseline")->Unit(benchmark::kMillisecond);
BENCHMARK(NumberRead_Framework)->Name("number_read_1M/framework")->Unit(benchmark::kMillisecond);
BENCHMARK(NumberWrite_Baseline)->Name("number_write_1M/baseline")->Unit(benchmark::kMillisecond);
BENCHMARK(NumberWrite_Framework)->Name("number_write_1M/framework")->Unit(benchmark::kMillisecond);
BENCHMARK(DateRead_Baseline)->Name("date_read_1M/baseline")->Unit(benchmark::kMillisecond);
BENCHMARK(DateRead_Framework)->Name("date_read_1M/framework")->Unit(benchmark::kMillisecond);
BENCHMARK(DateWrite_Baseline)->Name("date_write_1M/baseline")->Unit(benchmark::kMillisecond);
BENCHMARK(DateWrite_Framework)->Name("date_write_1M/framework")->Unit(benchmark::kMillisecond);
// Wall time: the frame's presenting counts.
BENCHMARK(Memo_Baseline)->Name("memo_key_10000_lines/baseline")->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(Memo_Framework)->Name("memo_key_10000_lines/framework")->Unit(benchmark::kMicrosecond)->UseRealTime();
