// The driver update utility: one window, in English or French.
#include <cstdio>

#include "app/Unitmainform.h"
#include "components/register.h"

using namespace korvane;

namespace {

// In a message box; when even that cannot be shown (no window can be made), on stderr.
int Report(const Exception& e) {
    try {
        Application->ShowException(e);
        return 0;
    } catch (const Exception& again) {
        std::fprintf(stderr, "driverupdate: %s (%s)\n", e.what(), again.what());
    } catch (...) {
        std::fprintf(stderr, "driverupdate: %s\n", e.what());
    }
    return 1;
}

}  // namespace

int main() {
    try {
        RegisterComponentLibrary();
        // Opened before Initialize, whose own line would point at the headless display.
        (void)Application->Display();
        Application->Initialize();
        Application->CreateForm(MainForm);
        Application->Run();
    } catch (const EDisplayError& e) {
        // Without a display there is nowhere to show a message box. The generic hint at the headless
        // display is left out: for this program it starts an invisible window that never ends.
        std::fprintf(stderr, "driverupdate: cannot open a display (%s); start it from a desktop session\n",
                     e.Reason().c_str());
        return 1;
    } catch (const Exception& e) {
        return Report(e);
    } catch (...) {
        return Report(Exception(WideString()));
    }
    return 0;
}
