// Linux: windows through SDL2 (X11 or Wayland), system services through POSIX, assistive
// technology through AT-SPI.
#include <cstring>

#include "framework/platform/atspi/atspi_bridge.h"
#include "framework/platform/platform.h"
#include "framework/platform/posix/posix_system.h"
#include "framework/platform/sdl/sdl_display.h"
#include "framework/platform/sdl/x11_atspi.h"

namespace korvane {

std::unique_ptr<IDisplay> CreatePlatformDisplay(std::string& error) { return CreateSdlDisplay(error); }

std::unique_ptr<ISystem> CreatePlatformSystem() { return CreatePosixSystem(); }

TAssistiveListening AssistiveListening(IDisplay& display, std::uint32_t windowId) {
    TAssistiveListening answer;
    if (std::strcmp(display.Name(), "sdl") != 0) return answer;
    // The X server's root window first: no round trip to the session bus when it says so.
    bool slowLook = false;
    answer.listening = AtspiWanted([&] { return SdlAtspiBusAdvertised(windowId) || (slowLook = true, false); });
    if (slowLook) {
        answer.known = false;
        answer.ask = [] { return AtspiBusOwned(); };
    }
    return answer;
}

std::unique_ptr<IAssistiveBridge> CreatePlatformAssistiveBridge(IDisplay& display, const WideString& appName) {
    if (std::strcmp(display.Name(), "sdl") != 0) return nullptr;
    return CreateAtspiBridge(display, appName);
}

}  // namespace korvane
