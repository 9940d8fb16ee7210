// Conversion of the POSIX locale's number and date conventions into the framework's settings;
// separate from the locale lookup so that any convention can be checked without installing it.
#pragma once

#include <string_view>

#include "framework/platform/system.h"

// `radix` is the locale's decimal separator, `dateFormat` its D_FMT ("%d/%m/%Y"), both UTF-8.
TFormatSettings FormatSettingsFromLangInfo(std::string_view radix, std::string_view dateFormat);
