// AT-SPI 2 on Linux: the accessibility tree spoken to screen readers through ATK and its bridge.
#pragma once

#include <functional>
#include <memory>

#include "framework/platform/assistive.h"
#include "framework/platform/display.h"

namespace korvane {

// Whether to start: NO_AT_BRIDGE=1 or KORVANE_ACCESSIBILITY=0 say no, KORVANE_ACCESSIBILITY=1
// says yes; otherwise the bus the bridge would talk to must be advertised (`busAdvertised`, the
// window system's look), or its address given in AT_SPI_BUS_ADDRESS.
bool AtspiWanted(const std::function<bool()>& busAdvertised);

// Whether the accessibility bus's launcher (org.a11y.Bus) runs on the session bus, asked with
// NameHasOwner, which starts nothing; false without a session bus.
bool AtspiBusOwned();

// The adapter, or nullptr when ATK's libraries cannot be loaded or the bridge does not start. The
// libraries are loaded only here, so that a program nobody listens to never maps them.
std::unique_ptr<IAssistiveBridge> CreateAtspiBridge(IDisplay& display, const WideString& appName);

}  // namespace korvane
