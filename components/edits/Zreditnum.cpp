#include "components/edits/Zreditnum.h"

#include <algorithm>
#include <climits>

#include "framework/controls/clipboard.h"
#include "framework/core/strings.h"
#include "framework/platform/system.h"

namespace korvane {

namespace {

constexpr std::int64_t kAbove = std::int64_t{INT_MAX} + 1;
constexpr std::int64_t kBelow = std::int64_t{INT_MIN} - 1;
// Farther than any text and any number of decimals can move the point.
constexpr std::int64_t kFarExponent = std::int64_t{1} << 50;

char16_t Separator() { return FormatSettings().DecimalSeparator; }

// A decimal number as the grammar accepts it, without its sign: digits with at most one
// separator (at least one digit), then an optional exponent.
struct TDecimalText {
    std::u16string_view mantissa;  // digits and the separator
    std::size_t point;             // digits before the separator
    std::int64_t exponent;         // held within +/-kFarExponent
};

bool ParseDecimal(std::u16string_view s, char16_t separator, TDecimalText& out) {
    std::size_t i = 0, digits = 0;
    out.point = std::u16string_view::npos;
    for (; i < s.size(); ++i) {
        if (IsAsciiDigit(s[i])) {
            ++digits;
        } else if (s[i] == separator && out.point == std::u16string_view::npos) {
            out.point = digits;
        } else {
            break;
        }
    }
    if (digits == 0) return false;
    if (out.point == std::u16string_view::npos) out.point = digits;
    out.mantissa = s.substr(0, i);
    out.exponent = 0;
    if (i == s.size()) return true;
    if (s[i] != u'e' && s[i] != u'E') return false;
    bool negative = false;
    if (++i < s.size() && (s[i] == u'+' || s[i] == u'-')) negative = s[i++] == u'-';
    if (i == s.size()) return false;
    for (; i < s.size(); ++i) {
        if (!IsAsciiDigit(s[i])) return false;
        out.exponent = std::min(out.exponent * 10 + (s[i] - u'0'), kFarExponent);
    }
    if (negative) out.exponent = -out.exponent;
    return true;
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

    TDecimalText number;
    if (!ParseDecimal(text, separator, number)) return 0;
    // The k-th digit of the mantissa, the separator skipped.
    const auto digit = [&](std::int64_t k) {
        const std::size_t at = static_cast<std::size_t>(k) + (static_cast<std::size_t>(k) < number.point ? 0 : 1);
        return at < number.mantissa.size() ? number.mantissa[at] - u'0' : 0;
    };
    const std::int64_t count = static_cast<std::int64_t>(number.mantissa.size()) -
                               (number.point < number.mantissa.size() ? 1 : 0);
    std::int64_t first = 0;
    while (first < count && digit(first) == 0) ++first;
    if (first == count) return 0;
    // Scaled, the point stands after `whole` digits counted from the first non-zero one.
    const std::int64_t whole = static_cast<std::int64_t>(number.point) - first + number.exponent + decimals;
    // Ten digits after a non-zero one reach 10^10, past the 32-bit range.
    if (whole > 10) return negative ? kBelow : kAbove;
    std::int64_t magnitude = 0;
    for (std::int64_t k = 0; k < whole; ++k) magnitude = magnitude * 10 + digit(first + k);
    // The fraction left is beyond one half when its first digit is above 5, or is 5 with more
    // than zeros after it; exactly one half stays.
    if (whole >= 0 && first + whole < count) {
        const int next = digit(first + whole);
        bool beyond = next > 5;
        for (std::int64_t k = first + whole + 1; next == 5 && !beyond && k < count; ++k) beyond = digit(k) != 0;
        if (beyond) ++magnitude;
    }
    if (negative) magnitude = -magnitude;
    return std::clamp(magnitude, kBelow, kAbove);
}

int TZREditNum::ValueToText(char16_t* out, int value, int decimals, char16_t separator) {
    decimals = std::clamp(decimals, 0, kMaxDecimals);
    // v / 10^decimals printed with `decimals` digits is exact for every 32-bit v: the digits of v
    // with the separator put in, and zeros in front to fill the places.
    const bool negative = value < 0;
    std::uint64_t magnitude = negative ? 0u - static_cast<std::uint64_t>(static_cast<std::int64_t>(value))
                                       : static_cast<std::uint64_t>(value);
    char16_t digits[10];  // the last digit first
    int count = 0;
    do {
        digits[count++] = static_cast<char16_t>(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    const int n = std::max(count, decimals + 1);
    int length = 0;
    if (negative) out[length++] = u'-';
    for (int i = n; i-- > 0;) {
        out[length++] = i < count ? digits[i] : u'0';
        if (i == decimals && decimals > 0) out[length++] = separator;
    }
    return length;
}

WideString TZREditNum::ValueToText(int value, int decimals, char16_t separator) {
    char16_t buffer[kMaxTextLength];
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

// A new bound or scale can put the text shown out of bounds, or back within them.
void TZREditNum::SetMinimum(int value) {
    if (value == FLowerBound) return;
    FLowerBound = value;
    UpdateMaxLength();
    ShowBounds();
}

void TZREditNum::SetMaximum(int value) {
    if (value == FUpperBound) return;
    FUpperBound = value;
    UpdateMaxLength();
    ShowBounds();
}

void TZREditNum::SetDecimal(int value) {
    value = std::min(value, kMaxDecimals);
    if (value == FDecimals) return;
    FDecimals = value;
    UpdateMaxLength();
    ShowBounds();
}

void TZREditNum::UpdateMaxLength() {
    // The longest text of a value within the bounds is the text of one of them: a text grows
    // with the value's magnitude on either side of zero.
    char16_t buffer[kMaxTextLength];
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

void TZREditNum::ShowBounds() {
    const std::int64_t v = Reading();
    SetFontColor(v < FLowerBound || v > FUpperBound ? clRed : clWindowText);
}

void TZREditNum::Change() {
    ShowBounds();
    TZRCustomEdit::Change();
}

void TZREditNum::Loaded() {
    TZRCustomEdit::Loaded();
    // A value of 0 is not written to form files: the constructor's "0" would stay.
    SetValue(GetValue());
    ShowBounds();
}

void TZREditNum::DoExit() {
    const int v = Clamp(Reading());
    SetFontColor(clWindowText);
    SetValue(v);
    TZRCustomEdit::DoExit();
}

bool TZREditNum::AccValue(TAccValue& value) const {
    double unit = 1;
    for (int i = 0; i < FDecimals && i < 308; ++i) unit /= 10;
    value = {GetCurrentValue() * unit, FLowerBound * unit, std::max(FLowerBound, FUpperBound) * unit, unit};
    return true;
}

bool TZREditNum::AccSetValue(double v) {
    double scale = 1;
    for (int i = 0; i < FDecimals && i < 308; ++i) scale *= 10;
    const double units = v * scale;
    SetValue(units >= double(INT_MAX) ? INT_MAX : units <= double(INT_MIN) ? INT_MIN : static_cast<int>(units));
    return true;
}

namespace Zreditnum {
void Register() { RegisterComponents("Korvane", {&TZREditNum::StaticClass()}); }
}  // namespace Zreditnum

}  // namespace korvane
