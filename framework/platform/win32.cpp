// Windows: native windows through Win32, system services through the Windows API; C: is C:.
#include <cstring>

#include "framework/platform/platform.h"
#include "framework/platform/win32/win32_accessibility.h"
#include "framework/platform/win32/win32_display.h"
#include "framework/platform/win32/win32_system.h"

namespace korvane {

std::unique_ptr<IDisplay> CreatePlatformDisplay(std::string& error) { return CreateWin32Display(error); }

std::unique_ptr<ISystem> CreatePlatformSystem() { return CreateWin32System(); }

namespace {
// Clients ask through WM_GETOBJECT, which loads MSAA when it first comes; what they asked to
// happen runs here, from the loop.
class TWin32Assistive : public IAssistiveBridge {
public:
    void Pump() override { Win32RunAccessibleRequests(); }
};
}  // namespace

// Whoever listens asks the window: the loop is ready for it from the first window on, at the cost
// of one look at an empty queue per turn.
TAssistiveListening AssistiveListening(IDisplay& display, std::uint32_t) {
    TAssistiveListening answer;
    answer.listening = std::strcmp(display.Name(), "win32") == 0;
    return answer;
}

std::unique_ptr<IAssistiveBridge> CreatePlatformAssistiveBridge(IDisplay&, const WideString&) {
    return std::make_unique<TWin32Assistive>();
}

}  // namespace korvane
