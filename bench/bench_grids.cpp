// Grids. A page of a string grid scrolled and repainted with ten million rows against the same with
// a hundred: painting and scrolling cost what is in view, not what the grid holds. The heap each
// grid took is reported beside it ("heap" counter). And the text export of 100,000 rows x 10
// columns against building the same text with a plain loop over the same handler; the export's
// pause for its banner is left out (sleeps return at once here).
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <memory>

#include "components/grids/Zrstringgrid.h"
#include "components/register.h"
#include "framework/controls/forms.h"
#include "framework/core/strings.h"
#include "framework/platform/headless/headless_display.h"
#include "framework/platform/system.h"

using namespace korvane;

namespace {

void UseHeadlessApplication() {
    RegisterComponentLibrary();
    if (!Application->Headless()) Application->SetDisplay(std::make_unique<THeadlessDisplay>());
    Application->Headless()->SetFrameIntervalMs(0);
}

std::size_t HeapInUse() { return mallinfo2().uordblks; }

// A model's answer: numbers formatted per cell.
void Cell(TObject*, int col, int row, WideString& text, TZRGridColType&) {
    text = u"R" + IntToWide(row) + u"C" + IntToWide(col);
}

// The same for the page, with texts as long at row ten million as at row fifty, so that both grids
// draw the same ink.
void PageCell(TObject*, int col, int row, WideString& text, TZRGridColType&) {
    text = u"R" + IntToWide(row % 1000) + u"C" + IntToWide(col);
}

// A grid of `rows` data rows on a shown form, scrolled a page down and back up at its middle,
// repainting each time.
void PageScroll(benchmark::State& state, int rows) {
    UseHeadlessApplication();
    const std::size_t before = HeapInUse();
    auto form = std::make_unique<TForm>(nullptr);
    form->SetClientSize(660, 420);
    auto* grid = new TZRStringGrid(form.get());
    grid->SetParent(form.get());
    grid->SetBounds(10, 10, 640, 400);
    grid->SetColCount(10);
    grid->SetRowCount(rows + 1);
    grid->OnGetCell = PageCell;
    form->Show();
    Application->ProcessMessages();
    const int home = rows / 2;
    grid->SetTopRow(home);
    form->Update();
    const int page = grid->VisibleRowCount();
    bool down = true;
    for (auto _ : state) {
        grid->SetTopRow(down ? home + page : home);
        form->Update();
        down = !down;
    }
    state.counters["heap"] = static_cast<double>(HeapInUse() - before);
    state.counters["rows"] = rows;
}

void HundredRows(benchmark::State& state) { PageScroll(state, 100); }
void TenMillionRows(benchmark::State& state) { PageScroll(state, 10'000'000); }

// Sleeps return at once; everything else is the platform's.
class TNoPause : public TForwardingSystem {
public:
    TNoPause() : TForwardingSystem(System()) { SetSystem(this); }
    ~TNoPause() override { SetSystem(nullptr); }
    void Sleep(DWORD) override {}
};

constexpr int kExportRows = 100'000, kExportCols = 10;

// The same text by hand: every cell from the handler, a TAB after each, CR LF after each row, into
// a string that holds the whole text from the start (the best a loop can do: no growing).
void ExportBaseline(benchmark::State& state) {
    TZRGetCellEvent handler(Cell);
    std::size_t length = 0;
    for (auto _ : state) {
        WideString text, cell;
        text.reserve(length);  // known from the first round
        for (int c = 1; c <= kExportCols; ++c) text += u'\t';  // the title row, no titles
        text += u"\r\n";
        for (int r = 1; r <= kExportRows; ++r) {
            for (int c = 1; c <= kExportCols; ++c) {
                cell.clear();
                TZRGridColType layout = gctText;
                handler(nullptr, c, r, cell, layout);
                text += cell;
                text += u'\t';
            }
            text += u"\r\n";
        }
        length = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["chars"] = static_cast<double>(length);
}

void ExportFramework(benchmark::State& state) {
    UseHeadlessApplication();
    TNoPause noPause;
    auto form = std::make_unique<TForm>(nullptr);
    form->SetClientSize(420, 220);
    auto* grid = new TZRStringGrid(form.get());
    grid->SetParent(form.get());
    grid->SetBounds(10, 10, 400, 200);
    grid->SetColCount(kExportCols);
    grid->SetRowCount(kExportRows + 1);
    grid->OnGetCell = Cell;
    form->Show();
    Application->ProcessMessages();
    for (auto _ : state) {
        grid->CopyToClipboard();
        Application->ProcessMessages();  // the repaint that takes the banner away
    }
    state.counters["chars"] = static_cast<double>(Application->Display().ClipboardText().size());
}

}  // namespace

BENCHMARK(HundredRows)->Name("grid_page_scroll/baseline")->Unit(benchmark::kMicrosecond);
BENCHMARK(TenMillionRows)->Name("grid_page_scroll/framework")->Unit(benchmark::kMicrosecond);
BENCHMARK(ExportBaseline)->Name("grid_export/baseline")->Unit(benchmark::kMillisecond);
BENCHMARK(ExportFramework)->Name("grid_export/framework")->Unit(benchmark::kMillisecond);
