/*
 * Converts text between UTF-8, UTF-16 and the Windows-1252 code page, and escapes text for
 * one-line messages. DecodeUtf8 is the one strict UTF-8 reader behind both Utf8ToWide and
 * EscapeForMessage, and NextCodePoint is the UTF-16 reader behind WideToUtf8 and WideToAnsi.
 * Utf8ToWide maps each byte it cannot decode into U+DC80..U+DCFF, and WideToUtf8 maps that range
 * back to the same byte, so any byte string survives the trip through UTF-16. The two ANSI
 * directions share the 32-entry table for bytes 0x80..0x9F.
 */
#include "framework/core/strings.h"

#include <algorithm>
#include <array>

namespace korvane {

namespace {

// Windows-1252 bytes 0x80..0x9F; 0 marks the five unassigned bytes, which map to themselves.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char16_t AnsiByteToWide(unsigned char b) {
    // Bytes below 0x80 and from 0xA0 up equal their code point, so only 0x80..0x9F go through the
    // table.
    if (b < 0x80 || b >= 0xA0) return b;
    char16_t c = kCp1252High[b - 0x80];
    return c ? c : b;
}

void AppendUtf16(WideString& out, char32_t cp) {
    if (cp < 0x10000) {
        out += static_cast<char16_t>(cp);
    } else {
        // Above the BMP the code point is split into a surrogate pair: U+1F600 less 0x10000 is
        // 0xF600, giving 0xD800 + 0x3D = 0xD83D and 0xDC00 + 0x200 = 0xDE00.
        cp -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (cp >> 10));
        out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    }
}

}  // namespace

void AppendUtf8(std::string& out, char32_t cp) {
    // One to four bytes chosen by range; U+00E9 gives 0xC0|3 = 0xC3, then 0x80|0x29 = 0xA9.
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Both constructors keep the message in both encodings: what() gives UTF-8 and Message() gives
// UTF-16.
Exception::Exception(const WideString& message)
    : std::runtime_error(WideToUtf8(message)), FMessage(message) {}

Exception::Exception(const std::string& utf8Message)
    : std::runtime_error(utf8Message), FMessage(Utf8ToWide(utf8Message)) {}

namespace {

// The code point of the well-formed UTF-8 sequence at s[i] and its length in bytes; 0 when the
// bytes there are not one (a stray continuation byte, a truncated, overlong or surrogate sequence).
int DecodeUtf8(std::string_view s, std::size_t i, char32_t& cp) {
    auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    // The lead byte gives the length and its payload bits. A continuation byte (0x80..0xBF) or
    // 0xF8..0xFF leaves len at 0, and the check below fails.
    int len = 0;
    char32_t min = 0;
    if ((b0 & 0xE0) == 0xC0) {
        len = 2, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3, cp = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4, cp = b0 & 0x07, min = 0x10000;
    }
    if (len == 0 || i + len > s.size()) return 0;
    for (int k = 1; k < len; ++k) {
        auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    // min rejects overlong forms: C0 80 would decode to 0, which is below 0x80. Surrogates and
    // values past U+10FFFF are refused as well.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

}  // namespace

WideString Utf8ToWide(std::string_view s) {
    WideString out;
    // No code point takes more UTF-16 units than UTF-8 bytes, so the byte count bounds the result.
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        char32_t cp = 0;
        const int len = DecodeUtf8(s, i, cp);
        if (len == 0) {
            // Only bytes from 0x80 up can fail to decode, so escapes fall in U+DC80..U+DCFF. The
            // byte 0xFF becomes U+DCFF, and WideToUtf8 turns it back into 0xFF.
            out += static_cast<char16_t>(0xDC00 + static_cast<unsigned char>(s[i]));  // escape the single bad byte
            ++i;
            continue;
        }
        AppendUtf16(out, cp);
        i += len;
    }
    return out;
}

std::string EscapeForMessage(std::string_view s) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        char32_t cp = 0;
        const int len = DecodeUtf8(s, i, cp);
        // C0 and C1 controls and DEL would steer a terminal; line and paragraph separators break lines.
        const bool shown = len > 0 && cp >= 0x20 && cp != 0x7F && !(cp >= 0x80 && cp < 0xA0) && cp != 0x2028 &&
                           cp != 0x2029;
        if (shown) {
            out.append(s.substr(i, std::size_t(len)));
            i += std::size_t(len);
            continue;
        }
        // A bad byte is escaped alone (len is 0, so one pass), and decoding resumes at the next
        // byte. A valid but hidden character has all its bytes escaped, so U+2028 becomes
        // \xE2\x80\xA8.
        for (int k = 0; k < std::max(len, 1); ++k, ++i) {
            const auto b = static_cast<unsigned char>(s[i]);
            out += "\\x";
            out += hex[b >> 4];
            out += hex[b & 15];
        }
    }
    return out;
}

char32_t NextCodePoint(std::u16string_view s, std::size_t& i) {
    char16_t c = s[i++];
    // A high surrogate joins only a low one that follows it: D83D DE00 gives 0x10000 + (0x3D <<
    // 10) + 0x200 = U+1F600.
    if (c >= 0xD800 && c <= 0xDBFF && i < s.size() && s[i] >= 0xDC00 && s[i] <= 0xDFFF) {
        char32_t cp = 0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(s[i]) - 0xDC00);
        ++i;
        return cp;
    }
    return c;
}

std::string WideToUtf8(std::u16string_view s) {
    std::string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        char32_t cp = NextCodePoint(s, i);
        // U+DC80..U+DCFF undoes the escaping done by Utf8ToWide. Any other lone surrogate has no
        // UTF-8 form and becomes U+FFFD.
        if (cp >= 0xDC80 && cp <= 0xDCFF) {
            out += static_cast<char>(cp - 0xDC00);  // an escaped raw byte goes back as it came
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            AppendUtf8(out, 0xFFFD);
        } else {
            AppendUtf8(out, cp);
        }
    }
    return out;
}

WideString AnsiToWide(std::string_view s) {
    WideString out;
    out.reserve(s.size());
    for (char c : s) out += AnsiByteToWide(static_cast<unsigned char>(c));
    return out;
}

AnsiString WideToAnsi(std::u16string_view s) {
    AnsiString out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        char32_t cp = NextCodePoint(s, i);
        // ASCII and 0xA0..0xFF are the same single byte in Windows-1252.
        if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
            out += static_cast<char>(cp);
            continue;
        }
        char mapped = '?';
        // Other code points search the table linearly. A matching entry gives its byte, and a zero
        // entry matches its own byte value, which makes the pass-through in AnsiToWide reversible.
        // Anything else, supplementary characters included, becomes '?'.
        for (int b = 0; b < 32; ++b) {
            char16_t m = kCp1252High[b];
            if ((m && m == cp) || (!m && cp == char32_t(0x80 + b))) {
                mapped = static_cast<char>(0x80 + b);
                break;
            }
        }
        out += mapped;
    }
    return out;
}

std::string AnsiToUtf8(std::string_view ansi) { return WideToUtf8(AnsiToWide(ansi)); }
// Goes through UTF-16, so bytes that are not UTF-8 become escape surrogates; the table lacks
// these, so they come out as '?'.
AnsiString Utf8ToAnsi(std::string_view utf8) { return WideToAnsi(Utf8ToWide(utf8)); }

std::u16string IntToWide(long long v) {
    // to_string yields only ASCII digits and '-', so widening each char is exact.
    std::string s = std::to_string(v);
    return std::u16string(s.begin(), s.end());
}

}  // namespace korvane
