// The colour scheme a program starts in: the one KORVANE_SCHEME names, else the desktop's choice.
#pragma once

#include <string_view>

#include "framework/core/color_schemes.h"

namespace korvane {

enum class TDesktopColors {
    dcUnknown,       // the desktop says nothing: the classic scheme
    dcLight,         // prefers light colours
    dcDark,          // prefers dark colours
    dcHighContrast,  // asks for high contrast
    dcSystem,        // has colours of its own (Windows): the scheme filled in is installed
};

// What the desktop asks for, found without starting anything and without waiting long. Where the
// desktop has colours of its own (Windows), fills `system` with them and gives dcSystem.
TDesktopColors ReadDesktopColors(TColorScheme& system);

// The framework's scheme for a desktop's preference: "Classic", "Dark" or "High contrast".
std::string_view SchemeForDesktop(TDesktopColors desktop);

// Installs the scheme KORVANE_SCHEME names (any case), else the desktop's. Called when a program
// opens its display, and again when the desktop's colours change while it runs.
void FollowDesktopColorScheme();

}  // namespace korvane
