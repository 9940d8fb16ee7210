#include "components/edits/Zreditnum.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>

#include "framework/controls/clipboard.h"
#include "framework/core/strings.h"
#include "framework/platform/system.h"

namespace korvane {

namespace {

constexpr int kMaxDecimals = 10;
constexpr std::int64_t kAbove = std::int64_t{INT_MAX} + 1;
constexpr std::int64_t kBelow = std::int64_t{INT_MIN} - 1;


char16_t Separator() { return FormatSettings().DecimalSeparator; }

// A number the grammar accepts, copied with "." as its point and without its sign, for
// std::from_chars: digits with at most one point (at least one digit), then an optional
// exponent. Returns the length, or 0 when the text is not such a number.
std::size_t CopyNumber(std::u16string_view s, char16_t separator, char* out) {
    std::size_t n = 0, digits = 0, i = 0;
    bool point = false;
    for (; i < s.size(); ++i) {
        const char16_t c = s[i];
        if (IsAsciiDigit(c)) {
            out[n++] = static_cast<char>(c);
            ++digits;
        } else if (c == separator && !point) {
            out[n++] = '.';
            point = true;
        } else {
            break;
        }
    }
    if (digits == 0) return 0;
    if (i < s.size()) {
        if (s[i] != u'e' && s[i] != u'E') return 0;
        out[n++] = 'e';
        if (++i < s.size() && (s[i] == u'+' || s[i] == u'-')) out[n++] = static_cast<char>(s[i++]);
        if (i == s.size()) return 0;
        for (; i < s.size(); ++i) {
            if (!IsAsciiDigit(s[i])) return 0;
            out[n++] = static_cast<char>(s[i]);
        }
    }
    return n;
}

// The double closest to the number, as strtod reads it.
double ReadDouble(const char* first, std::size_t length) {
    double x = 0;
    const auto [end, error] = std::from_chars(first, first + length, x);
    if (error == std::errc() && end == first + length) return x;
    // Overflow and underflow: strtod's infinity or (denormal) zero.
    return std::strtod(std::string(first, length).c_str(), nullptr);
}

}  // namespace

DEFINE_CLASS(TZREditNum, TZRCustomEdit,
    // The bounds and the decimals first: read back from a form file, they stand before the value.
    b.Property("Minimum", &TZREditNum::Minimum, &TZREditNum::SetMinimum, 0)
     .Property("Maximum", &TZREditNum::Maximum, &TZREditNum::SetMaximum, 99999)
     .Property("Decimal", &TZREditNum::Decimal, &TZREditNum::SetDecimal, 0)
     .Property("DisplayZero", &TZREditNum::DisplayZero, &TZREditNum::SetDisplayZero, true)
     .Property("Value", &TZREditNum::GetValue, &TZREditNum::SetValue, 0))

TZREditNum::TZREditNum(TComponent* owner) : TZRCustomEdit(owner) {
    SetWidth(60);
    UpdateMaxLength();
    SetText(u"0");
}

TZREditNum::~TZREditNum() = default;

// =============================================================================================
// Conversions

std::int64_t TZREditNum::TextToValue(std::u16string_view text, int decimals, char16_t separator) {
    while (!text.empty() && text.front() == u' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == u' ') text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == u'+' || text.front() == u'-')) {
        negative = text.front() == u'-';
        text.remove_prefix(1);
    }
    if (text.empty()) return 0;

    if (decimals <= 0) {
        std::int64_t magnitude = 0;
        for (char16_t c : text) {
            if (!IsAsciiDigit(c)) return 0;
            // Past the 32-bit range the count stops: the result is one beyond either end.
            if (magnitude <= kAbove) magnitude = magnitude * 10 + (c - u'0');
        }
        return negative ? -std::min(magnitude, -kBelow) : std::min(magnitude, kAbove);
    }

    char small[64];
    std::string big;
    char* buffer = small;
    // Every character copied is at most one of the text's, plus nothing: the text's length bounds it.
    if (text.size() > sizeof small) {
        big.resize(text.size());
        buffer = big.data();
    }
    const std::size_t length = CopyNumber(text, separator, buffer);
    if (length == 0) return 0;
    double x = ReadDouble(buffer, length);
    if (negative) x = -x;
    for (int k = 0; k < decimals; ++k) x *= 10;
    if (std::isinf(x)) return x > 0 ? kAbove : kBelow;
    const double whole = std::trunc(x), fraction = x - whole;
    const double rounded = whole + (fraction > 0.5 ? 1 : 0) - (fraction < -0.5 ? 1 : 0);
    if (rounded > INT_MAX) return kAbove;
    if (rounded < INT_MIN) return kBelow;
    return static_cast<std::int64_t>(rounded);
}

int TZREditNum::ValueToText(char16_t* out, int value, int decimals, char16_t separator) {
    decimals = std::clamp(decimals, 0, kMaxDecimals);
    // v / 10^decimals printed with `decimals` digits is exact for every 32-bit v: the digits of v
    // with the separator put in, and zeros in front to fill the places.
    const bool negative = value < 0;
    std::uint64_t magnitude = negative ? 0u - static_cast<std::uint64_t>(static_cast<std::int64_t>(value))
                                       : static_cast<std::uint64_t>(value);
    char16_t digits[24];
    int n = 0;
    do {
        digits[n++] = static_cast<char16_t>(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    while (n < decimals + 1) digits[n++] = u'0';
    int length = 0;
    if (negative) out[length++] = u'-';
    for (int i = n; i-- > 0;) {
        out[length++] = digits[i];
        if (i == decimals && decimals > 0) out[length++] = separator;
    }
    return length;
}

WideString TZREditNum::ValueToText(int value, int decimals, char16_t separator) {
    char16_t buffer[24];
    return WideString(buffer, ValueToText(buffer, value, decimals, separator));
}

AnsiString TZREditNum::Replace(const AnsiString& source, const AnsiString& old, const AnsiString& replacement) {
    const std::size_t at = old.empty() ? AnsiString::npos : source.find(old);
    if (at == AnsiString::npos) return source;
    AnsiString result = source;
    result.replace(at, old.size(), replacement);
    return result;
}

// =============================================================================================
// The control

std::int64_t TZREditNum::Reading() const { return TextToValue(Text(), FDecimals, Separator()); }

int TZREditNum::Clamp(std::int64_t v) const {
    if (v < FLowerBound) v = FLowerBound;
    if (v > FUpperBound) v = FUpperBound;
    return static_cast<int>(v);
}

int TZREditNum::GetCurrentValue() const {
    return static_cast<int>(std::clamp<std::int64_t>(Reading(), INT_MIN, INT_MAX));
}

int TZREditNum::GetValue() const { return Clamp(Reading()); }

void TZREditNum::SetValue(int value) {
    value = Clamp(value);
    if (value == 0 && !FShowZero)
        SetText(WideString());
    else
        SetText(ValueToText(value, FDecimals, Separator()));
}

void TZREditNum::SetMinimum(int value) {
    if (value == FLowerBound) return;
    FLowerBound = value;
    UpdateMaxLength();
}

void TZREditNum::SetMaximum(int value) {
    if (value == FUpperBound) return;
    FUpperBound = value;
    UpdateMaxLength();
}

void TZREditNum::SetDecimal(int value) {
    value = std::clamp(value, 0, kMaxDecimals);
    if (value == FDecimals) return;
    FDecimals = value;
    UpdateMaxLength();
}

void TZREditNum::UpdateMaxLength() {
    // The longest text of a value within the bounds is the text of one of them: a text grows
    // with the value's magnitude on either side of zero.
    char16_t buffer[24];
    const int low = ValueToText(buffer, FLowerBound, FDecimals, Separator());
    const int high = ValueToText(buffer, FUpperBound, FDecimals, Separator());
    SetMaxLength(std::max(low, high));
}

void TZREditNum::Increment(int delta) { SetValue(Clamp(Reading() + delta)); }

char16_t TZREditNum::Accepts(char16_t ch) const {
    const char16_t separator = Separator();
    if (ch == u'-') return FLowerBound < 0 ? ch : 0;
    if (ch == separator) return FDecimals > 0 ? ch : 0;
    if (ch == u'.') return FDecimals > 0 ? separator : 0;
    if (IsAsciiDigit(ch) || ch == 8) return ch;
    return 0;
}

void TZREditNum::KeyPress(char16_t& key) {
    key = Accepts(key);
    TZRCustomEdit::KeyPress(key);
}

void TZREditNum::PasteFromClipboard() {
    if (ReadOnly()) return;
    WideString text = WideClipboard().AsWideText();
    text = text.substr(0, text.find_first_of(u"\r\n"));
    // What typing the clipboard text would insert, and nothing else.
    WideString accepted;
    for (char16_t c : text)
        if (const char16_t a = Accepts(c); a != 0 && a != 8) accepted += a;
    if (!accepted.empty()) SetSelText(accepted);
}

void TZREditNum::Change() {
    const std::int64_t v = Reading();
    SetFontColor(v < FLowerBound || v > FUpperBound ? clRed : clWindowText);
    TZRCustomEdit::Change();
}

void TZREditNum::DoExit() {
    const int v = Clamp(Reading());
    SetFontColor(clWindowText);
    SetValue(v);
    TZRCustomEdit::DoExit();
}

namespace Zreditnum {
void Register() { RegisterComponents("Korvane", {&TZREditNum::StaticClass()}); }
}  // namespace Zreditnum

}  // namespace korvane
