// Rules of the Windows platform that every implementation of the system services shares.
#pragma once

#include <string_view>
#include <vector>

#include "framework/core/types.h"

namespace korvane {

// Splits a command line by the platform's rules: the program token ends at the first space or tab
// outside quotes (quotes removed, backslashes literal); the arguments follow the 2n / 2n+1
// backslash rules before a quote and "" inside quotes.
std::vector<WideString> SplitCommandLine(std::u16string_view commandLine);
// Matches a name against a pattern with "*" and "?", case-insensitively for ASCII letters.
bool MatchesMask(std::u16string_view name, std::u16string_view mask);

}  // namespace korvane
