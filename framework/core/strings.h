// Conversions between UTF-16, UTF-8 and the narrow system code page (Windows-1252).
#pragma once

#include <string_view>

#include "framework/core/types.h"

namespace korvane {

// Malformed UTF-8 bytes become lone surrogates U+DC80..U+DCFF so that a file name that is not valid
// UTF-8 survives the round trip back to bytes unchanged.
WideString Utf8ToWide(std::string_view utf8);
std::string WideToUtf8(std::u16string_view wide);

// Narrow strings are Windows-1252: every byte maps to one character; characters the code page
// lacks become "?".
WideString AnsiToWide(std::string_view ansi);
AnsiString WideToAnsi(std::u16string_view wide);
std::string AnsiToUtf8(std::string_view ansi);
AnsiString Utf8ToAnsi(std::string_view utf8);

// Text from outside (a file, a picture) made safe to print on one line of a message: control
// characters, line separators and bytes that are not UTF-8 become \xNN, one per byte, so that a
// crafted file cannot steer the terminal or split the message.
std::string EscapeForMessage(std::string_view utf8);

// Appends the UTF-8 bytes of one code point.
void AppendUtf8(std::string& out, char32_t cp);

// Reads one code point starting at index i (advancing i); lone surrogates come back as themselves.
char32_t NextCodePoint(std::u16string_view s, std::size_t& i);

// Convenience for literals in code: u"..." works too, this is for ASCII/UTF-8 literals.
// A blank inside a line: what separates words and command-line arguments.
constexpr bool IsSpaceOrTab(char16_t c) { return c == u' ' || c == u'\t'; }
constexpr bool IsAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
constexpr bool IsAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

inline WideString W(std::string_view utf8) { return Utf8ToWide(utf8); }

std::u16string IntToWide(long long v);

}  // namespace korvane
