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

std::unique_ptr<IAssistiveBridge> CreatePlatformAssistiveBridge(IDisplay& display, std::uint32_t windowId,
                                                                const WideString& appName) {
    if (std::strcmp(display.Name(), "sdl") != 0) return nullptr;
    // The X server's root window first (no round trip to the session bus when it says so).
    if (!AtspiWanted([windowId] { return SdlAtspiBusAdvertised(windowId) || AtspiBusOwned(); })) return nullptr;
    return CreateAtspiBridge(display, appName);
}

}  // namespace korvane
