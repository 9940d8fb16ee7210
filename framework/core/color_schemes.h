// The colour schemes the framework ships with, by name.
#pragma once

#include <array>
#include <string_view>

#include "framework/core/colors.h"

namespace korvane {

// "Classic" (the default, DefaultColorScheme()), "Dark" and "High contrast".
const std::array<std::string_view, 3>& ColorSchemeNames();
// The named scheme, the name matched without regard to case; nullptr when there is none.
const TColorScheme* FindColorScheme(std::string_view name);
// Installs the named scheme (as SetColorScheme does); false, changing nothing, for an unknown name.
bool SetColorSchemeByName(std::string_view name);
// The name of the scheme in force when it is one of ColorSchemeNames(), else "" (say, the
// desktop's own colours).
std::string_view ColorSchemeName();

}  // namespace korvane
