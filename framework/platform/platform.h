// What one platform's wiring file provides: its own display and its own system services. Each
// platform has exactly one such file (linux.cpp, win32.cpp) and CMake builds the one it needs.
#pragma once

#include <memory>
#include <string>

#include "framework/platform/assistive.h"
#include "framework/platform/display.h"
#include "framework/platform/system.h"

namespace korvane {

// The platform's desktop display; nullptr with `error` set when none can be opened.
std::unique_ptr<IDisplay> CreatePlatformDisplay(std::string& error);
std::unique_ptr<ISystem> CreatePlatformSystem();
// The platform's accessibility adapter for a program called `appName`, once its first window
// `windowId` of `display` exists; nullptr when no assistive technology listens (nothing is started
// then) or the platform has no adapter.
std::unique_ptr<IAssistiveBridge> CreatePlatformAssistiveBridge(IDisplay& display, std::uint32_t windowId,
                                                                const WideString& appName);

}  // namespace korvane
