// Form-file reader fed arbitrary bytes: it must refuse or accept, never crash or leak, and what
// it accepts must write and read back to the same text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "components/register.h"
#include "framework/controls/forms.h"
#include "framework/core/streaming.h"

using namespace korvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Every class a form file may name, so that the properties of each are read too.
    static const bool registered = (RegisterComponentLibrary(), true);
    (void)registered;
    std::string text(reinterpret_cast<const char*>(data), size);
    std::unique_ptr<TComponent> root;
    try {
        root = ReadNewComponent(text);
    } catch (const Exception&) {
        return 0;
    }
    std::string written = WriteComponent(*root);
    std::unique_ptr<TComponent> again = ReadNewComponent(written);
    if (WriteComponent(*again) != written) __builtin_trap();
    return 0;
}
