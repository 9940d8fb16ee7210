// The numeric edit's text reader and writer over arbitrary input: no crash and no undefined
// behaviour ever; the reader agrees with the described reading done exactly, the plain way (the
// grammar checked by a regular expression, the point moved by the exponent and the decimals in
// the string of digits, the digits left of it the whole part, those right of it compared with
// one half, saturated one beyond the 32-bit ends); the writer agrees with "%.*f" of
// value / 10^decimals with the separator put in; and every written text reads back as its value.
//
// Input: byte 0 the decimals (0 to 255), byte 1 the separator (".", ",", U+066B, "'"), bytes 2 to
// 5 a value (little endian), then the text, one character per byte, 0xFE standing for the
// separator.
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <string>

#include "components/edits/Zreditnum.h"

using namespace korvane;

namespace {

constexpr std::int64_t kAbove = std::int64_t{INT_MAX} + 1;
constexpr std::int64_t kBelow = std::int64_t{INT_MIN} - 1;

std::int64_t ReferenceInteger(const std::string& s) {
    static const std::regex integer(R"(^ *([+-]?)0*([0-9]+) *$)");
    std::smatch m;
    if (!std::regex_match(s, m, integer)) return 0;
    const bool negative = m[1] == "-";
    const std::string digits = m[2];
    if (digits.size() > 12) return negative ? kBelow : kAbove;
    const long long v = std::stoll(digits);
    if (negative) return -v < INT_MIN ? kBelow : -v;
    return v > INT_MAX ? kAbove : v;
}

std::int64_t ReferenceDecimal(const std::string& s, int decimals) {
    static const std::regex number(R"(^ *([+-]?)([0-9]*)\.?([0-9]*)(?:[eE]([+-]?[0-9]+))? *$)");
    std::smatch m;
    if (!std::regex_match(s, m, number)) return 0;
    std::string digits = m[2].str() + m[3].str();
    if (digits.empty()) return 0;
    const bool negative = m[1] == "-";
    // Exponents this long move the point past any digit of the text.
    long long exponent = 0;
    if (m[4].matched) {
        const std::string e = m[4];
        const std::size_t first = e.find_first_of("123456789");
        exponent = first == std::string::npos ? 0 : e.size() - first > 9 ? 1'000'000'000 : std::stoll(e.substr(first));
        if (e[0] == '-') exponent = -exponent;
    }
    long long whole = static_cast<long long>(m[2].length()) + exponent + decimals;  // digits left of the point
    while (!digits.empty() && digits[0] == '0') {
        digits.erase(0, 1);
        --whole;
    }
    if (digits.empty()) return 0;
    if (whole > 10) return negative ? kBelow : kAbove;
    // Every digit two places or more right of the point: less than a tenth, so nothing, and no
    // string of a billion zeros for an exponent of a billion.
    if (whole < 0) return 0;
    std::string left, right;
    if (whole == 0) {
        right = digits;
    } else {
        left = digits.substr(0, static_cast<std::size_t>(whole));
        left.resize(static_cast<std::size_t>(whole), '0');
        if (digits.size() > static_cast<std::size_t>(whole)) right = digits.substr(static_cast<std::size_t>(whole));
    }
    long long v = left.empty() ? 0 : std::stoll(left);
    if (!right.empty() && (right[0] > '5' || (right[0] == '5' && right.find_first_not_of('0', 1) != std::string::npos)))
        ++v;
    if (negative) v = -v;
    return v > INT_MAX ? kAbove : v < INT_MIN ? kBelow : v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 6) return 0;
    const int decimals = data[0];
    const char16_t separators[] = {u'.', u',', 0x066B, u'\''};
    const char16_t separator = separators[data[1] % 4];
    std::uint32_t bits;
    std::memcpy(&bits, data + 2, 4);
    const int value = static_cast<int>(bits);

    // The text, and its narrow form for the reference: the separator a point, anything outside
    // the grammar's characters something the grammar refuses.
    WideString text;
    std::string narrow;
    for (std::size_t i = 6; i < size; ++i) {
        const char16_t c = data[i] == 0xFE ? separator : data[i];
        text += c;
        if (c == separator) narrow += '.';
        else if (c == u'.' || c > 127 || c == 0) narrow += '#';
        else narrow += static_cast<char>(c);
    }
    const std::int64_t read = TZREditNum::TextToValue(text, decimals, separator);
    const std::int64_t expected = decimals == 0 ? ReferenceInteger(narrow) : ReferenceDecimal(narrow, decimals);
    if (read != expected) {
        std::fprintf(stderr, "\"%s\" with %d decimals: read %lld, described %lld\n", narrow.c_str(), decimals,
                     static_cast<long long>(read), static_cast<long long>(expected));
        std::abort();
    }

    const WideString written = TZREditNum::ValueToText(value, decimals, separator);
    char printed[300];
    std::snprintf(printed, sizeof printed, "%.*f", decimals, value / std::pow(10.0, decimals));
    WideString expectedText;
    for (const char* p = printed; *p; ++p) expectedText += *p == '.' ? separator : static_cast<char16_t>(*p);
    if (written != expectedText) std::abort();
    if (TZREditNum::TextToValue(written, decimals, separator) != value) std::abort();
    return 0;
}
