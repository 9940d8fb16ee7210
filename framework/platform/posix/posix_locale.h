// Conversion of the POSIX locale's number and date conventions into the framework's settings;
// separate from the locale lookup so that any convention can be checked without installing it.
#pragma once

#include <string_view>

#include "framework/platform/system.h"

namespace korvane {

// `radix` is the locale's decimal separator, `dateFormat` its D_FMT ("%d/%m/%Y"), both UTF-8.
TFormatSettings FormatSettingsFromLangInfo(std::string_view radix, std::string_view dateFormat);

// What Windows reports for a locale it gives no number (LOCALE_CUSTOM_UNSPECIFIED).
constexpr LANGID kUnknownLanguage = 0x1000;

// The Windows language identifier of a C library locale name ("fr_FR.UTF-8" -> 1036,
// "sr_RS@latin" -> 9242, "zh_TW.Big5" -> 1028), from the platform's own list of locales:
// - a region the language has on Windows gives that region's identifier (which may be
//   kUnknownLanguage: Windows numbers only some of them, "fr_BF" -> 0x1000);
// - any other region, or none, gives the language's neutral identifier ("fr_XX" -> 12), or
//   kUnknownLanguage when Windows has none for the language; never another region's identifier;
// - a language Windows does not know gives kUnknownLanguage;
// - "C", "POSIX", the empty name and anything that is not a locale name give 1033, the C locale's
//   American English.
LANGID LanguageIdFromLocaleName(std::string_view localeName);

}  // namespace korvane
