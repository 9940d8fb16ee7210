// The display in force, opened on first use.
#include "framework/platform/display.h"

#include <cstdlib>
#include <cstring>

#include "framework/platform/desktop_scheme.h"
#include "framework/platform/headless/headless_display.h"
#include "framework/platform/platform.h"

namespace korvane {

namespace {

std::unique_ptr<IDisplay>& Installed() {
    static std::unique_ptr<IDisplay> display;
    return display;
}

}  // namespace

IDisplay& Display() {
    std::unique_ptr<IDisplay>& display = Installed();
    if (display) return *display;
    const char* choice = std::getenv("KORVANE_DISPLAY");
    if (choice && std::strcmp(choice, "headless") == 0) {
        display = std::make_unique<THeadlessDisplay>();
        return *display;
    }
    std::string error;
    display = CreatePlatformDisplay(error);
    if (!display)
        throw EDisplayError("cannot open a display (" + error +
                                "); start it under an X server or Wayland session, or set KORVANE_DISPLAY=headless",
                            error);
    // A program on a desktop takes its colours from it (unless KORVANE_SCHEME pins a scheme).
    FollowDesktopColorScheme();
    return *display;
}

bool HasDisplay() { return Installed() != nullptr; }

void SetDisplay(std::unique_ptr<IDisplay> display) { Installed() = std::move(display); }

}  // namespace korvane
