// The Win32 display (see win32_display.cpp for what it implements).
#pragma once

#include <memory>
#include <string>

#include "framework/platform/display.h"

namespace korvane {

// Opens the Win32 display; nullptr with `error` set when its windows cannot be made.
std::unique_ptr<IDisplay> CreateWin32Display(std::string& error);

}  // namespace korvane
