// The valued combo box at length: filling it with 100,000 items by value against appending the same
// pairs to two vectors, and opening the drop-down list of 100,000 items against one of 10 (the
// list shows only what is in view, so its length must not matter).
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <memory>
#include <vector>

#include "components/buttons/Zrcombobox.h"
#include "components/register.h"
#include "framework/controls/forms.h"
#include "framework/core/strings.h"
#include "framework/platform/headless/headless_display.h"

using namespace korvane;

namespace {

constexpr int kItems = 100'000;

const std::vector<WideString>& Texts() {
    static const std::vector<WideString> texts = [] {
        std::vector<WideString> t;
        t.reserve(kItems);
        for (int i = 0; i < kItems; ++i) t.push_back(u"Device mode " + IntToWide(i));
        return t;
    }();
    return texts;
}

// Both sides allocate 100,000 strings a round and free them at its end. glibc would hand the freed
// top of its heap back to the system at once, and every round would then pay for fresh pages:
// the heap keeps what is freed while these two run, so that the rounds compare the work itself.
class TKeepFreedMemory {
public:
    TKeepFreedMemory() {
        mallopt(M_TRIM_THRESHOLD, 1 << 30);
        mallopt(M_MMAP_THRESHOLD, 32 << 20);
    }
    ~TKeepFreedMemory() {
        mallopt(M_TRIM_THRESHOLD, 128 << 10);
        mallopt(M_MMAP_THRESHOLD, 128 << 10);
    }
};

void SetItemBaseline(benchmark::State& state) {
    const TKeepFreedMemory keep;
    const auto& texts = Texts();
    for (auto _ : state) {
        std::vector<int> values;
        std::vector<WideString> items;
        for (int i = 0; i < kItems; ++i) {
            values.push_back(i * 7);
            items.push_back(texts[static_cast<std::size_t>(i)]);
        }
        benchmark::DoNotOptimize(values.data());
        benchmark::DoNotOptimize(items.data());
    }
}

// On a form, as a dialog fills its lists before it shows.
void SetItemFramework(benchmark::State& state) {
    const TKeepFreedMemory keep;
    RegisterComponentLibrary();
    const auto& texts = Texts();
    TForm form(nullptr);
    for (auto _ : state) {
        auto* combo = new TZRComboBox(&form);
        combo->SetParent(&form);
        for (int i = 0; i < kItems; ++i) combo->SetItem(i * 7, texts[static_cast<std::size_t>(i)]);
        if (combo->Items().Count() != kItems) state.SkipWithError("items missing");
        delete combo;
    }
}

// Opens and closes the list of a combo box of `count` items, the choice in the middle. The rows in
// view hold texts of the same length whatever the count, so that only the length of the list differs.
void DropDown(benchmark::State& state, int count) {
    RegisterComponentLibrary();
    if (!Application->Headless()) Application->SetDisplay(std::make_unique<THeadlessDisplay>());
    Application->Headless()->SetFrameIntervalMs(0);
    const auto& texts = Texts();
    const int first = (kItems - count) / 2, middle = kItems / 2;
    TForm form(nullptr);
    form.SetClientSize(300, 200);
    auto* combo = new TZRComboBox(&form);
    combo->SetParent(&form);
    combo->SetBounds(10, 10, 150, 21);
    for (int i = first; i < first + count; ++i) combo->SetItem(i, texts[static_cast<std::size_t>(i)]);
    combo->SetValue(middle);
    form.Show();
    combo->SetFocus();
    Application->ProcessMessages();
    for (auto _ : state) {
        combo->SetDroppedDown(true);
        Application->ProcessMessages();  // the list is painted and shown
        combo->SetDroppedDown(false);
        Application->ProcessMessages();
    }
    if (combo->DroppedDown() || combo->GetValue() != middle) state.SkipWithError("the list did not open and close");
}

void DropDownBaseline(benchmark::State& state) { DropDown(state, 10); }
void DropDownFramework(benchmark::State& state) { DropDown(state, kItems); }

}  // namespace

BENCHMARK(SetItemBaseline)->Name("combo_set_item_100000/baseline")->Unit(benchmark::kMillisecond);
BENCHMARK(SetItemFramework)->Name("combo_set_item_100000/framework")->Unit(benchmark::kMillisecond);
// The 10-item list is the baseline of the 100,000-item one.
BENCHMARK(DropDownBaseline)->Name("combo_drop_down_100000_vs_10/baseline")->Unit(benchmark::kMicrosecond);
BENCHMARK(DropDownFramework)->Name("combo_drop_down_100000_vs_10/framework")->Unit(benchmark::kMicrosecond);
