// Windows: native windows through Win32, system services through the Windows API; C: is C:.
#include "framework/platform/platform.h"
#include "framework/platform/win32/win32_display.h"
#include "framework/platform/win32/win32_system.h"

namespace korvane {

std::unique_ptr<IDisplay> CreatePlatformDisplay(std::string& error) { return CreateWin32Display(error); }

std::unique_ptr<ISystem> CreatePlatformSystem() { return CreateWin32System(); }

}  // namespace korvane
