// Helpers for tests that drive a real X server (usually Xvfb) with xdotool and ImageMagick.
#pragma once

#include <string>

namespace korvane {
class TBitmap;
}  // namespace korvane

// DISPLAY names an X server. It may still refuse connections: opening the display tells for sure.
bool HaveXServer();
// Runs a shell command; true when it exits with status 0.
bool RunCommand(const std::string& command);
// What a shell command prints on its standard output ("" when it cannot be run).
std::string CommandOutput(const std::string& command);
// `text` in single quotes for the shell.
std::string ShellQuote(const std::string& text);
// The X id of a window titled exactly `title`, as xdotool prints it (decimal); "" when none.
std::string FindWindowId(const std::string& title);
// The window is mapped (shown) and not inside an unmapped one.
bool WindowVisible(const std::string& windowId);
// What the X server shows of a window, read back with ImageMagick's import; false on failure.
bool CaptureWindow(const std::string& windowId, korvane::TBitmap& image);
