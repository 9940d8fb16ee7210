// Form files as formview takes them, fed arbitrary bytes: read with any registered class as the
// root (events named, never bound), shown without a window and painted, written, read again the
// same way and written again to the same text. A file must be refused or shown, never crash, leak
// or wait for an answer nobody gives.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "app/Unitmainform.h"
#include "components/register.h"
#include "examples/formview/viewing.h"
#include "framework/controls/forms.h"
#include "framework/core/streaming.h"
#include "framework/platform/headless/headless_display.h"

using namespace korvane;

// Undefined behaviour (an overflowing size, say) counts as a crash here, as a fault of memory does.
extern "C" const char* __ubsan_default_options() { return "halt_on_error=1:print_stacktrace=1"; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Every class formview knows, so that any of them may be the root; a display nobody attends,
    // as formview -o has.
    static const bool ready = [] {
        RegisterComponentLibrary();
        RegisterClasses({&TMainForm::StaticClass()});
        Application->SetDisplay(std::make_unique<THeadlessDisplay>());
        Application->Initialize();
        return true;
    }();
    (void)ready;
    const std::string text(reinterpret_cast<const char*>(data), size);
    // Read, shown and painted as formview does; a control is shown on a form of its own.
    struct Viewed {
        std::unique_ptr<TForm> host;  // outlives the root it holds
        std::unique_ptr<TComponent> root;
    };
    auto view = [](const std::string& form, const char* file) {
        Viewed v;
        v.root = formview::LoadForm(form, file);
        if (TCustomForm* shown = formview::AsForm(v.root, v.host)) {
            shown->Show();
            shown->Update();
        }
        return v;
    };
    Viewed first;
    try {
        first = view(text, "fuzz.form");
    } catch (const EFormError&) {
        return 0;  // refused with its line and column
    }
    const std::string written = WriteComponent(*first.root);
    Viewed again = view(written, "written.form");
    if (WriteComponent(*again.root) != written) __builtin_trap();
    return 0;
}
