// What the accessibility layer costs once a client listens. A status caption change announced to
// a listener that takes what an adapter takes of each event (the node's role and name, the text
// said) against the same change repainted with nobody listening; and a walk of the gallery's
// largest page as a client's first look builds it (every node's role, name, states, bounds and
// children) against painting that page.
#include <benchmark/benchmark.h>

#include <memory>

#include "components/labels/Zrlabelinfo.h"
#include "components/register.h"
#include "examples/gallery/gallery_form.h"
#include "framework/accessibility/accessible.h"
#include "framework/platform/headless/headless_display.h"

using namespace korvane;

namespace {

void UseHeadlessDisplay() {
    RegisterComponentLibrary();
    if (!Application->Headless()) Application->SetDisplay(std::make_unique<THeadlessDisplay>());
    Application->Headless()->SetFrameIntervalMs(0);
}

// Takes of each event what an adapter turns into its platform's signal.
class TAdapterLike : public IAccListener {
public:
    TAdapterLike() { AddAccListener(this); }
    ~TAdapterLike() override { RemoveAccListener(this); }
    void AccEvent(const TAccEvent& e) override {
        FRole = e.Node->AccRole();
        FName = e.Kind == TAccEventKind::Announcement ? e.Text : e.Node->AccName();
        benchmark::DoNotOptimize(FName.data());
    }

private:
    TAccRole FRole = TAccRole::Unknown;
    WideString FName;
};

const WideString kCaptions[2] = {u"Searching for the installed driver...\r\nCleanup...Ok",
                                 u"Install driver...Ok\r\nThe driver is up to date."};

struct TStatusForm {
    TStatusForm() {
        UseHeadlessDisplay();
        form = std::make_unique<TForm>(nullptr);
        form->SetClientSize(507, 80);
        status = new TZRLabelInfo(form.get());
        status->SetParent(form.get());
        status->SetBounds(8, 8, 491, 48);
        form->Show();
        Application->ProcessMessages();
    }
    std::unique_ptr<TForm> form;
    TZRLabelInfo* status = nullptr;
};

// A caption change as the utility makes it today: stored and repainted, nobody listening.
void StatusRepaint(benchmark::State& state) {
    TStatusForm f;
    int i = 0;
    for (auto _ : state) {
        f.status->SetCaption(kCaptions[i ^= 1]);
        f.form->Update();
        benchmark::DoNotOptimize(f.form->BackBuffer().Data());
    }
}

// The same change with a client listening, its announcement made and taken, the paint left out.
void StatusAnnounce(benchmark::State& state) {
    TStatusForm f;
    TAdapterLike adapter;
    int i = 0;
    for (auto _ : state) f.status->SetCaption(kCaptions[i ^= 1]);
    f.form->Update();
}

// Every node under `node` as a client's first walk reads it.
void Walk(const TAccessible& node, std::size_t& seen) {
    seen += static_cast<std::size_t>(node.AccRole()) + node.AccName().size() + node.AccDescription().size();
    if (node.AccStates().Contains(TAccState::Showing)) ++seen;
    seen += static_cast<std::size_t>(node.AccBounds().Left);
    for (int i = 0, n = node.AccChildCount(); i < n; ++i)
        if (const TAccessible* child = node.AccChild(i)) Walk(*child, seen);
}

std::size_t NodeCount(const TAccessible& node) {
    std::size_t count = 1;
    for (int i = 0, n = node.AccChildCount(); i < n; ++i)
        if (const TAccessible* child = node.AccChild(i)) count += NodeCount(*child);
    return count;
}

// The gallery on the page whose tree is the largest.
struct TLargestPage {
    TLargestPage() {
        UseHeadlessDisplay();
        gallery = std::make_unique<TGalleryForm>(nullptr);
        gallery->Show();
        std::size_t most = 0;
        int largest = 0;
        for (int i = 0; i < gallery->PageCount(); ++i) {
            gallery->ShowPage(i);
            Application->ProcessMessages();
            if (const std::size_t n = NodeCount(*gallery); n > most) most = n, largest = i;
        }
        gallery->ShowPage(largest);
        Application->ProcessMessages();
        nodes = most;
    }
    std::unique_ptr<TGalleryForm> gallery;
    std::size_t nodes = 0;
};

void PagePaint(benchmark::State& state) {
    TLargestPage page;
    for (auto _ : state) {
        page.gallery->Invalidate();
        page.gallery->Update();
        benchmark::DoNotOptimize(page.gallery->BackBuffer().Data());
    }
    state.counters["nodes"] = static_cast<double>(page.nodes);
}

void PageTree(benchmark::State& state) {
    TLargestPage page;
    for (auto _ : state) {
        std::size_t seen = 0;
        Walk(*page.gallery, seen);
        benchmark::DoNotOptimize(seen);
    }
    state.counters["nodes"] = static_cast<double>(page.nodes);
}

}  // namespace

BENCHMARK(StatusRepaint)->Name("status_announce/baseline")->Unit(benchmark::kMicrosecond);
BENCHMARK(StatusAnnounce)->Name("status_announce/framework")->Unit(benchmark::kMicrosecond);
BENCHMARK(PagePaint)->Name("gallery_page_tree/baseline")->Unit(benchmark::kMicrosecond);
BENCHMARK(PageTree)->Name("gallery_page_tree/framework")->Unit(benchmark::kMicrosecond);
