#include "components/edits/Zredittime.h"

#include <algorithm>
#include <array>
#include <climits>
#include <utility>

#include "framework/core/strings.h"

namespace korvane {

namespace {

constexpr std::int64_t kMicrosPerSecond = 1'000'000;
// The largest magnitude whose whole seconds still fit 32 bits.
constexpr std::int64_t kMaxTime = std::int64_t{INT_MAX} * kMicrosPerSecond + 999'999;

std::int64_t ClampTime(std::int64_t v) { return std::clamp(v, -kMaxTime, kMaxTime); }

int Saturate32(std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX)); }

AnsiString& Separator() {
    static AnsiString separator = "h:.";
    return separator;
}

// Plain loops: the strings are a few characters long, shorter than a library call's set-up.
constexpr std::size_t npos = std::string_view::npos;

std::size_t First(std::string_view s, char c) {
    for (std::size_t i = 0; i < s.size(); ++i)
        if (s[i] == c) return i;
    return npos;
}

std::size_t Last(std::string_view s, char c) {
    for (std::size_t i = s.size(); i-- > 0;)
        if (s[i] == c) return i;
    return npos;
}

// The placeholder letters, indexed for the position table below.
constexpr std::string_view kPlaceholders = "HMSdcmx+";

constexpr std::array<signed char, 256> kSlot = [] {
    std::array<signed char, 256> slot{};
    slot.fill(-1);
    for (std::size_t k = 0; k < kPlaceholders.size(); ++k) slot[static_cast<unsigned char>(kPlaceholders[k])] = k;
    return slot;
}();

// The expanded template, worked on in place: on the stack unless the template is long. The first
// and last position of every placeholder letter are found in one pass; writes only ever replace
// letters, so a remembered position that still holds its letter is still right, and one that does
// not is looked up again.
class TExpanded {
public:
    // Inserts the separators after the hours, minutes and seconds runs that do not end the
    // template, noting which of them (1, 2, 3) ends it.
    explicit TExpanded(std::string_view tmpl) {
        if (tmpl.size() + 3 > sizeof FSmall) {
            FBig.resize(tmpl.size() + 3);
            FS = FBig.data();
        }
        std::copy(tmpl.begin(), tmpl.end(), FS);
        FN = tmpl.size();
        const char* separator = Separator().data();
        for (int k = 0; k < 3; ++k) {
            const std::size_t p = Last(View(), kPlaceholders[k]);
            if (p == npos) continue;
            if (p + 1 == FN) {
                lastField = k + 1;
            } else {
                std::copy_backward(FS + p + 1, FS + FN, FS + FN + 1);
                FS[p + 1] = separator[k];
                ++FN;
            }
        }
        FFirst.fill(npos);
        FLast.fill(npos);
        for (std::size_t i = 0; i < FN; ++i)
            if (const int k = kSlot[static_cast<unsigned char>(FS[i])]; k >= 0) {
                if (FFirst[k] == npos) FFirst[k] = i;
                FLast[k] = i;
            }
    }
    TExpanded(const TExpanded&) = delete;
    TExpanded& operator=(const TExpanded&) = delete;

    std::string_view View() const { return {FS, FN}; }
    char* Data() { return FS; }
    std::size_t Size() const { return FN; }

    // The first / last position of a placeholder letter within the first `len` characters.
    std::size_t FirstOf(char letter, std::size_t len = npos) const {
        std::size_t& p = FFirst[kSlot[static_cast<unsigned char>(letter)]];
        if (p != npos && FS[p] != letter) p = First(View(), letter);
        return p < len ? p : npos;
    }
    std::size_t LastOf(char letter, std::size_t len = npos) const {
        std::size_t& p = FLast[kSlot[static_cast<unsigned char>(letter)]];
        if (p != npos && FS[p] != letter) p = Last(View(), letter);
        if (p == npos || p < len) return p;
        return Last(View().substr(0, len), letter);
    }

    int lastField = 0;

private:
    char FSmall[48];
    std::string FBig;
    char* FS = FSmall;
    std::size_t FN = 0;
    mutable std::array<std::size_t, kPlaceholders.size()> FFirst, FLast;
};

// Writes `n` right-aligned into the run of `letter`, keeping its last digits, padded with `pad`;
// a field not shown becomes spaces together with the separator after it.
void PutField(TExpanded& t, char letter, unsigned n, bool shown, char pad) {
    const std::size_t first = t.FirstOf(letter);
    if (first == npos) return;
    const std::size_t width = t.LastOf(letter) - first + 1;
    char* out = t.Data() + first;
    if (!shown) {
        std::fill_n(out, std::min(width + 1, t.Size() - first), ' ');
        return;
    }
    std::size_t i = width;
    do {
        out[--i] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n != 0 && i != 0);
    while (i != 0) out[--i] = pad;
}

void PutDigit(TExpanded& t, char letter, int digit) {
    const std::size_t p = t.FirstOf(letter);
    if (p != npos) t.Data()[p] = static_cast<char>('0' + digit);
}

// Leading spaces, an optional sign, then only decimal digits; anything else, or a number beyond
// the 32-bit range, reads as 0.
int ReadInt(std::string_view s) {
    if (s.size() == 1) return s[0] >= '0' && s[0] <= '9' ? s[0] - '0' : 0;
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    if (i == s.size()) return 0;
    std::int64_t v = 0;
    for (; i < s.size(); ++i) {
        const unsigned d = static_cast<unsigned char>(s[i]) - '0';
        if (d > 9) return 0;
        v = v * 10 + d;
        if (v > std::int64_t{INT_MAX} + 1) return 0;
    }
    if (negative) v = -v;
    return v > INT_MAX ? 0 : static_cast<int>(v);
}


// Detaches an event for the lifetime of the guard.
class TDetach {
public:
    explicit TDetach(TNotifyEvent& slot) : FSlot(slot), FSaved(std::move(slot)) { FSlot = TNotifyEvent(); }
    ~TDetach() { FSlot = std::move(FSaved); }
    TDetach(const TDetach&) = delete;
    TDetach& operator=(const TDetach&) = delete;

private:
    TNotifyEvent& FSlot;
    TNotifyEvent FSaved;
};

}  // namespace

// =============================================================================================
// Conversions

const AnsiString& TZREditTime::DefaultSeparator() { return Separator(); }

void TZREditTime::SetDefaultTimeSeparator(std::string_view separator) {
    if (separator.size() == 3) Separator() = separator;
}

void TZREditTime::DecodeTime64(std::int64_t value, int& hours, int& minutes, int& seconds, int& milliseconds,
                               int& microseconds) {
    value = ClampTime(value);
    const int total = static_cast<int>(value / kMicrosPerSecond);
    hours = total / 3600;
    minutes = total % 3600 / 60;
    seconds = total % 60;
    milliseconds = static_cast<int>(value / 1000 - std::int64_t{total} * 1000);
    microseconds = static_cast<int>(value % 1000);
}

std::int64_t TZREditTime::MakeTime64(int hours, int minutes, int seconds, int milliseconds, int microseconds) {
    const std::int64_t t = std::int64_t{hours} * 3600 + std::int64_t{minutes} * 60 + seconds;
    return (t * 1000 + milliseconds) * 1000 + microseconds;
}

void TZREditTime::DecodeTime(int value, int& hours, int& minutes, int& seconds, int& milliseconds) {
    hours = value / 3'600'000;
    const int inHour = value / 1000 - hours * 3600;
    minutes = inHour / 60;
    seconds = inHour % 60;
    milliseconds = value % 1000;
}

int TZREditTime::MakeTime(int hours, int minutes, int seconds, int milliseconds) {
    const std::int64_t t = std::int64_t{hours} * 3600 + std::int64_t{minutes} * 60 + seconds;
    return Saturate32(t * 1000 + milliseconds);
}

int TZREditTime::Time64ToTime(std::int64_t value) { return Saturate32(value / 1000); }

std::int64_t TZREditTime::TimeToTime64(int value) { return std::int64_t{value} * 1000; }

AnsiString TZREditTime::TimeToString64(std::int64_t value, std::string_view timeTemplate, bool blankZero) {
    const bool negative = value < 0;
    const std::int64_t clamped = ClampTime(value);
    int h, m, s, ms, us;
    DecodeTime64(negative ? -clamped : clamped, h, m, s, ms, us);
    if (!timeTemplate.empty() && timeTemplate[0] == 'S') {
        s += m * 60 + h * 3600;  // at most INT_MAX after the clamp
        m = h = 0;
    }

    TExpanded t(timeTemplate);
    if (blankZero && value == 0) return std::string(t.View().size(), ' ');
    PutField(t, 'H', h, !blankZero || h != 0 || t.lastField == 1, blankZero ? ' ' : '0');
    PutField(t, 'M', m, !blankZero || h != 0 || m != 0 || t.lastField == 2, !blankZero || h != 0 ? '0' : ' ');
    PutField(t, 'S', s, true, !blankZero || h != 0 || m != 0 ? '0' : ' ');
    PutDigit(t, 'd', ms / 100);
    PutDigit(t, 'c', ms / 10 % 10);
    PutDigit(t, 'm', ms % 10);
    if (const std::size_t first = t.FirstOf('x'); first != npos) {
        const std::size_t width = t.LastOf('x') - first + 1;
        const char digits[3] = {char('0' + us / 100), char('0' + us / 10 % 10), char('0' + us % 10)};
        for (std::size_t i = 0; i < width; ++i) t.Data()[first + i] = i < 3 ? digits[i] : '0';
    }
    if (negative)
        if (const std::size_t p = t.FirstOf('+'); p != npos) t.Data()[p] = '-';
    return std::string(t.View());
}

std::int64_t TZREditTime::StringToTime64(std::string_view text, std::string_view timeTemplate) {
    const TExpanded f(timeTemplate);
    // F and X are trimmed from their ends together; only their lengths change.
    std::size_t fLen = f.Size(), xLen = text.size();
    const auto trimTo = [&](std::size_t len) {
        const std::size_t cut = fLen - len;
        fLen = len;
        xLen = xLen > cut ? xLen - cut : 0;
    };
    // The `width` characters of X that stand under the end of F.
    const auto under = [&](std::size_t width) {
        const std::size_t from = xLen > width ? xLen - width : 0;
        return ReadInt(text.substr(from, xLen - from));
    };

    int h = 0, m = 0, s = 0, ms = 0, us = 0;
    if (const std::size_t last = f.LastOf('x', fLen); last != npos) {
        trimTo(last + 1);
        const std::size_t width = fLen - f.FirstOf('x', fLen);
        if (width <= 3) us = under(width) * (width == 1 ? 100 : width == 2 ? 10 : 1);
    }
    for (auto [letter, weight] : {std::pair{'m', 1}, {'c', 10}, {'d', 100}}) {
        const std::size_t first = f.FirstOf(letter, fLen);
        if (first == npos) continue;
        trimTo(first + 1);
        if (xLen > 0) ms += ReadInt(text.substr(xLen - 1, 1)) * weight;
    }
    for (auto [letter, field] : {std::pair{'S', &s}, {'M', &m}, {'H', &h}}) {
        const std::size_t last = f.LastOf(letter, fLen);
        if (last == npos) continue;
        trimTo(last + 1);
        *field = under(fLen - f.FirstOf(letter, fLen));
    }
    std::int64_t value = MakeTime64(h, m, s, ms, us);  // at most about 7.9e18: negation is safe
    const std::size_t sign = f.FirstOf('+', fLen);
    if (sign != npos && sign < xLen && text[sign] == '-') value = -value;
    return value;
}

// =============================================================================================
// The control

DEFINE_CLASS(TZREditTime, TZRCustomEdit,
    // The template first: read back from a form file, it must stand before the value is set.
    b.Property("TimeFormat", &TZREditTime::TimeFormat, &TZREditTime::SetTimeFormat, AnsiString("HHMMSSdcm"))
     .Property("Value", &TZREditTime::GetValue, &TZREditTime::SetValue, 0)
     .Property("Value64", &TZREditTime::GetValue64, &TZREditTime::SetValue64, std::int64_t{0}))

TZREditTime::TZREditTime(TComponent* owner) : TZRCustomEdit(owner) {
    Font().SetName("Courier");
    Font().SetHeight(-11);
    SetWidth(120);
    SetAutoSelect(false);
    FTimeTemplate = "HHMMSSdcm";
    SetMaxLength(12);
}

TZREditTime::~TZREditTime() = default;

std::int64_t TZREditTime::GetCurrentValue() const {
    if (FTimeTemplate.empty()) return 0;
    const WideString& text = Text();
    std::int64_t value = StringToTime64(WideToAnsi(text), FTimeTemplate);
    if (FTimeTemplate[0] == '-' && !text.empty() && text[0] == u'-') value = -value;
    return value;
}

void TZREditTime::SetValue64(std::int64_t value) {
    if (FTimeTemplate.empty()) return;
    SetText(AnsiToWide(TimeToString64(value, FTimeTemplate, !Focused())));
}

void TZREditTime::SetTimeFormat(const AnsiString& value) {
    const std::int64_t v = GetCurrentValue();
    FTimeTemplate = value;
    SetMaxLength(static_cast<int>(std::min<std::size_t>(TimeToString64(v, value, false).size(), INT_MAX)));
    SetValue64(v);
}

void TZREditTime::DoEnter() {
    if (FTimeTemplate.empty()) {
        TZRCustomEdit::DoEnter();
        return;
    }
    TDetach detach(OnChange);
    SetText(AnsiToWide(TimeToString64(GetCurrentValue(), FTimeTemplate, false)));
    TZRCustomEdit::DoEnter();
    SetSelStart(0);
}

void TZREditTime::DoExit() {
    TDetach detach(OnChange);
    SetValue64(GetValue64());
    TZRCustomEdit::DoExit();
}

void TZREditTime::KeyDown(unsigned short& key, TShiftState shift) {
    // Positions are 1-based; those beyond the text count as separators.
    const WideString& text = Text();
    const long long maxLen = MaxLength(), caret = SelStart();
    const auto stopsCaret = [&](long long pos) {
        const char16_t c = pos >= 1 && pos <= static_cast<long long>(text.size()) ? text[pos - 1] : 0;
        return IsAsciiDigit(c) || c == u'-' || c == u'+';
    };
    if (key == VK_RIGHT) {
        long long t = caret + 2;
        if (t <= maxLen && !stopsCaret(t)) ++t;
        SetSelStart(static_cast<int>(std::min(t, maxLen + 1) - 1));
    } else if (key == VK_LEFT && caret > 0) {
        long long s = caret;
        if (!stopsCaret(s)) --s;
        SetSelStart(static_cast<int>(std::max(s, 1LL) - 1));
    }
    // Every key is dead here. Only the keys the edit would act on are swallowed now: a swallowed
    // key loses its character too, and characters are handled (and dropped) in KeyPress.
    if (IsEditKey(key, shift)) key = 0;
    TZRCustomEdit::KeyDown(key, shift);
}

void TZREditTime::KeyPress(char16_t& key) {
    const char16_t ch = key;
    key = 0;  // nothing is ever inserted by the edit itself
    if (!ReadOnly()) {
        WideString text = Text();
        const long long maxLen = MaxLength(), caret = SelStart(), len = static_cast<long long>(text.size());
        const auto isDigitAt = [&](long long pos) { return pos >= 1 && pos <= len && IsAsciiDigit(text[pos - 1]); };
        if (ch == u'-' || ch == u'+') {
            if (!FTimeTemplate.empty() && FTimeTemplate[0] == '+') {
                if (!text.empty()) {
                    text[0] = ch;
                    SetText(text);
                }
                SetSelStart(1);
            }
        } else if (IsAsciiDigit(ch)) {
            long long p = caret + 1;
            if (p <= maxLen && !isDigitAt(p)) ++p;
            if (p <= maxLen && p <= len) {
                text[p - 1] = ch;
                SetText(text);
            }
            long long q = p + 1;
            if (q <= maxLen && !isDigitAt(q)) ++q;
            SetSelStart(static_cast<int>(std::min(q, maxLen + 1) - 1));
        } else if (ch == 8 && caret > 0) {
            long long s = caret;
            if (!isDigitAt(s)) --s;
            if (s >= 1) {
                text[s - 1] = u'0';
                SetText(text);
            }
            SetSelStart(static_cast<int>(std::max(s, 1LL) - 1));
        }
    }
    TZRCustomEdit::KeyPress(key);
}

void TZREditTime::Change() { TZRCustomEdit::Change(); }

void TZREditTime::CreateParams(TCreateParams& params) { TZRCustomEdit::CreateParams(params); }

bool TZREditTime::AccValue(TAccValue& value) const {
    value = {double(GetValue()), 0, double(INT_MAX), 1};
    return true;
}

bool TZREditTime::AccSetValue(double v) {
    SetValue(static_cast<int>(std::clamp(v, 0.0, double(INT_MAX))));
    return true;
}

namespace Zredittime {
void Register() { RegisterComponents("Korvane", {&TZREditTime::StaticClass()}); }
}  // namespace Zredittime

}  // namespace korvane
