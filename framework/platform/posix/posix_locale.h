// Conversion of the POSIX locale's number and date conventions into the framework's settings;
// separate from the locale lookup so that any convention can be checked without installing it.
#pragma once

#include <string_view>

#include "framework/platform/system.h"

namespace korvane {

// `radix` is the locale's decimal separator, `dateFormat` its D_FMT ("%d/%m/%Y"), both UTF-8.
TFormatSettings FormatSettingsFromLangInfo(std::string_view radix, std::string_view dateFormat);

// Windows language identifier of a POSIX locale name ("fr_FR.UTF-8" -> 1036); 1033 when unknown.
LANGID LanguageIdFromLocaleName(std::string_view localeName);

}  // namespace korvane
