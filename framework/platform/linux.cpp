// Linux: windows through SDL2 (X11 or Wayland), system services through POSIX.
#include "framework/platform/platform.h"
#include "framework/platform/posix/posix_system.h"
#include "framework/platform/sdl/sdl_display.h"

namespace korvane {

std::unique_ptr<IDisplay> CreatePlatformDisplay(std::string& error) { return CreateSdlDisplay(error); }

std::unique_ptr<ISystem> CreatePlatformSystem() { return CreatePosixSystem(); }

}  // namespace korvane
