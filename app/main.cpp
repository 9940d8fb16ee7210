// The driver update utility: one window, in English or French.
#include <cstdio>

#include "app/Unitmainform.h"
#include "components/register.h"

using namespace korvane;

int main() {
    try {
        RegisterComponentLibrary();
        Application->Initialize();
        Application->CreateForm(MainForm);
        Application->Run();
    } catch (const EDisplayError& e) {
        // Without a display there is nowhere to show a message box.
        std::fprintf(stderr, "driverupdate: %s\n", e.what());
        return 1;
    } catch (const Exception& e) {
        Application->ShowException(e);
    } catch (...) {
        Application->ShowException(Exception(WideString()));
    }
    return 0;
}
