// What one platform's wiring file provides: its own display and its own system services. Each
// platform has exactly one such file (linux.cpp, win32.cpp) and CMake builds the one it needs.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "framework/platform/assistive.h"
#include "framework/platform/display.h"
#include "framework/platform/system.h"

namespace korvane {

// The platform's desktop display; nullptr with `error` set when none can be opened.
std::unique_ptr<IDisplay> CreatePlatformDisplay(std::string& error);
std::unique_ptr<ISystem> CreatePlatformSystem();
// Whether assistive technology listens to a program whose first window `windowId` of `display`
// now exists. When the answer needs a slow look (a round trip to the session bus), `known` is false
// and `ask` gives it: it runs on a thread of its own, so the first window is not delayed.
struct TAssistiveListening {
    bool known = true;
    bool listening = false;
    std::function<bool()> ask;
};
TAssistiveListening AssistiveListening(IDisplay& display, std::uint32_t windowId);
// The platform's accessibility adapter for a program called `appName`, started once assistive
// technology listens; nullptr where the platform has no adapter or it does not start.
std::unique_ptr<IAssistiveBridge> CreatePlatformAssistiveBridge(IDisplay& display, const WideString& appName);

}  // namespace korvane
