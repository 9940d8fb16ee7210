// Shaped text against glyph-by-glyph text, in the same run. Pairs named "<case>/baseline" and
// "<case>/framework" (bench_main.cpp prints the ratio):
// - text_latin: 1000 Latin strings drawn with shaping switched on, against the glyph-by-glyph
//   path alone (shaping off), which is how every string was drawn before;
// - text_arabic_per_glyph: an Arabic line (shaped, from the cache) against a Latin line of as many
//   glyphs: the cost per glyph;
// - grid_page_shaped: a string grid page with Latin, Hebrew and Arabic cells repainted with shaping
//   on, against the same page glyph by glyph.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "components/grids/Zrstringgrid.h"
#include "components/register.h"
#include "framework/controls/forms.h"
#include "framework/core/strings.h"
#include "framework/graphics/fonts.h"
#include "framework/graphics/graphics.h"
#include "framework/platform/headless/headless_display.h"

using namespace korvane;

namespace {

constexpr int kTexts = 1000;
const std::u16string kLatin = u"Cleanup...Ok";
const std::u16string kArabic = u"السلام عليكم يا صديقي";

// Draws `text` at 1000 places with shaping on or off.
void DrawTexts(benchmark::State& state, const std::u16string& text, bool shaping) {
    SetTextShaping(shaping);
    TBitmap bmp(507, 327);
    TCanvas canvas(bmp);
    canvas.Font().SetName("DejaVu Sans");
    canvas.Font().SetHeight(-13);
    canvas.Brush().SetStyle(bsClear);
    const WideString wide(text);
    for (auto _ : state) {
        for (int i = 0; i < kTexts; ++i) canvas.TextOut((i * 37) % 400, (i * 13) % 300, wide);
        benchmark::DoNotOptimize(bmp.Data());
        benchmark::ClobberMemory();
    }
    SetTextShaping(true);
}

void LatinGlyphByGlyph(benchmark::State& state) { DrawTexts(state, kLatin, false); }
void LatinShapingOn(benchmark::State& state) { DrawTexts(state, kLatin, true); }

// A Latin string of exactly as many glyphs as the Arabic line has.
std::u16string LatinOfArabicGlyphCount() {
    const std::size_t glyphs = GetFontInstance({"DejaVu Sans", -13}).Layout(kArabic)->Glyphs().size();
    std::u16string latin;
    while (latin.size() < glyphs) latin += kLatin;
    latin.resize(glyphs);
    return latin;
}

void LatinPerGlyph(benchmark::State& state) { DrawTexts(state, LatinOfArabicGlyphCount(), true); }
void ArabicPerGlyph(benchmark::State& state) { DrawTexts(state, kArabic, true); }

// Cells in three scripts, as a list of names and places might hold.
void MixedCell(TObject*, int col, int row, WideString& text, TZRGridColType&) {
    switch ((row + col) % 3) {
    case 0: text = u"R" + IntToWide(row % 1000) + u"C" + IntToWide(col); break;
    case 1: text = u"שלום " + IntToWide(row % 1000); break;
    default: text = u"مرحبا " + IntToWide(col); break;
    }
}

void GridPage(benchmark::State& state, bool shaping) {
    SetTextShaping(shaping);
    RegisterComponentLibrary();
    if (!Application->Headless()) Application->SetDisplay(std::make_unique<THeadlessDisplay>());
    Application->Headless()->SetFrameIntervalMs(0);
    auto form = std::make_unique<TForm>(nullptr);
    form->SetClientSize(660, 420);
    auto* grid = new TZRStringGrid(form.get());
    grid->SetParent(form.get());
    grid->SetBounds(10, 10, 640, 400);
    grid->Font().SetName("DejaVu Sans");
    grid->SetColCount(10);
    grid->SetRowCount(1001);
    grid->OnGetCell = MixedCell;
    form->Show();
    Application->ProcessMessages();
    for (auto _ : state) {
        grid->Invalidate();
        form->Update();
    }
    SetTextShaping(true);
}

void GridGlyphByGlyph(benchmark::State& state) { GridPage(state, false); }
void GridShaped(benchmark::State& state) { GridPage(state, true); }

}  // namespace

BENCHMARK(LatinGlyphByGlyph)->Name("text_latin/baseline");
BENCHMARK(LatinShapingOn)->Name("text_latin/framework");
BENCHMARK(LatinPerGlyph)->Name("text_arabic_per_glyph/baseline");
BENCHMARK(ArabicPerGlyph)->Name("text_arabic_per_glyph/framework");
BENCHMARK(GridGlyphByGlyph)->Name("grid_page_shaped/baseline")->Unit(benchmark::kMicrosecond);
BENCHMARK(GridShaped)->Name("grid_page_shaped/framework")->Unit(benchmark::kMicrosecond);
