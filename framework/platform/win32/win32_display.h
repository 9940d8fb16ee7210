// The Win32 display (see win32_display.cpp for what it implements).
#pragma once

#include <memory>
#include <string>

#include "framework/platform/display.h"

namespace korvane {

// Opens the Win32 display; nullptr with `error` set when its windows cannot be made.
std::unique_ptr<IDisplay> CreateWin32Display(std::string& error);
// The HWND of one of its windows (nullptr for another display's), as void* to keep <windows.h> out.
void* Win32WindowHandle(const IWindow* window);

}  // namespace korvane
