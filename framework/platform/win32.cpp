// Windows: native windows through Win32, system services through the Windows API; C: is C:.
#include "framework/platform/platform.h"
#include "framework/platform/win32/win32_display.h"
#include "framework/platform/win32/win32_system.h"

namespace korvane {

std::unique_ptr<IDisplay> CreatePlatformDisplay(std::string& error) { return CreateWin32Display(error); }

std::unique_ptr<ISystem> CreatePlatformSystem() { return CreateWin32System(); }

// UI Automation and MSAA are not spoken yet: the tree is there for them.
TAssistiveListening AssistiveListening(IDisplay&, std::uint32_t) { return {}; }

std::unique_ptr<IAssistiveBridge> CreatePlatformAssistiveBridge(IDisplay&, const WideString&) { return nullptr; }

}  // namespace korvane
