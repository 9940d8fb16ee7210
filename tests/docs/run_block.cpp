// Runs one C++ block of the guides (docs/*.md, docs/reference/*.md) as its reader would: the
// block's main builds its forms and runs, headless. Once the main form shows, each of its buttons
// is clicked in turn, each message box that opens says what it shows on the standard output
// ("box: <text>") and is answered, and the run ends.
//   doc_blocks NAME              runs the block of that name (PAGE_N: the page's N-th C++ block)
//   doc_blocks NAME --box TEXT   and fails unless a message box showed TEXT
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/controls/forms.h"
#include "framework/core/strings.h"
#include "framework/platform/headless/headless_display.h"
#include "framework/widgets/stdctrls.h"

using namespace korvane;

#define KORVANE_DOC_BLOCK(name, function) void function();
#include "doc_blocks.inc"
#undef KORVANE_DOC_BLOCK

namespace {

struct TBlock {
    const char* name;
    void (*run)();
};

const TBlock kBlocks[] = {
#define KORVANE_DOC_BLOCK(name, function) {name, &function},
#include "doc_blocks.inc"
#undef KORVANE_DOC_BLOCK
};

// The buttons of `form`, in the order they were made.
std::vector<TButton*> Buttons(TComponent& form) {
    std::vector<TButton*> buttons;
    for (int i = 0; i < form.ComponentCount(); ++i)
        if (auto* b = dynamic_cast<TButton*>(form.Components(i))) buttons.push_back(b);
    return buttons;
}

std::vector<std::string> gShown;  // the texts of the boxes answered

// A modal form over the main form (a message box): its labels printed, then answered.
void AnswerBoxes() {
    TCustomForm* box = Application->ActiveForm();
    if (!box || !box->Modal()) return;
    for (int i = 0; i < box->ComponentCount(); ++i)
        if (auto* label = dynamic_cast<TCustomLabel*>(box->Components(i))) {
            gShown.push_back(WideToUtf8(label->Caption()));
            std::printf("box: %s\n", gShown.back().c_str());
        }
    std::fflush(stdout);
    box->SetModalResult(mrOk);
}

}  // namespace

int main(int argc, char** argv) {
    const bool expectBox = argc == 4 && std::strcmp(argv[2], "--box") == 0;
    if (argc != 2 && !expectBox) {
        std::fprintf(stderr, "usage: doc_blocks NAME [--box TEXT]\n");
        return 2;
    }
    for (const TBlock& block : kBlocks) {
        if (std::strcmp(block.name, argv[1]) != 0) continue;
        auto display = std::make_unique<THeadlessDisplay>();
        display->SetAttended(true);  // message boxes show as they would on a desktop
        Application->SetDisplay(std::move(display));
        Application->SetTimer(5, [] { AnswerBoxes(); });
        Application->SetTimer(20, [] {
            static bool clicked = false;
            if (std::exchange(clicked, true)) return;
            if (TCustomForm* main = Application->MainForm())
                for (TButton* b : Buttons(*main))
                    if (b->Enabled()) b->Click();
            Application->Terminate();
        });
        block.run();
        if (expectBox && std::find(gShown.begin(), gShown.end(), argv[3]) == gShown.end()) {
            std::fprintf(stderr, "doc_blocks: %s showed no message box saying \"%s\"\n", block.name, argv[3]);
            return 1;
        }
        return 0;
    }
    std::fprintf(stderr, "doc_blocks: no block named %s\n", argv[1]);
    return 2;
}
