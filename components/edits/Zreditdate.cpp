#include "components/edits/Zreditdate.h"

#include <algorithm>
#include <climits>

#include "framework/core/dates.h"
#include "framework/core/strings.h"
#include "framework/platform/system.h"

namespace korvane {

namespace {

constexpr int kTextLength = 10;
constexpr int kFirstYear = 1900;
constexpr int kFirstDay = 2;  // 01/01/1900


char16_t DateSeparator() { return FormatSettings().DateSeparator; }

// Where the three slots stand in the text and how wide each is: the year's slot is four wide.
struct TLayout {
    int start[3];
    int width[3];
};

TLayout LayoutOf(const TZREditDate::TSlotOrder& slots) {
    TLayout l{};
    int at = 0;
    for (int slot = 0; slot < 3; ++slot) {
        l.start[slot] = at;
        l.width[slot] = slots[2] == slot + 1 ? 4 : 2;
        at += l.width[slot] + 1;  // and the separator after it
    }
    return l;
}

// Leading spaces, an optional sign, then only decimal digits (at most four here); anything else
// reads as 0.
int ReadField(std::u16string_view s) {
    std::size_t i = 0;
    while (i < s.size() && s[i] == u' ') ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) negative = s[i++] == u'-';
    if (i == s.size()) return 0;
    int v = 0;
    for (; i < s.size(); ++i) {
        if (!IsAsciiDigit(s[i])) return 0;
        v = v * 10 + (s[i] - u'0');
    }
    return negative ? -v : v;
}

WideString Build(const int (&slotValues)[3], const TZREditDate::TSlotOrder& slots, char16_t separator) {
    const TLayout l = LayoutOf(slots);
    char16_t text[kTextLength];
    for (int slot = 0; slot < 3; ++slot) {
        int v = slotValues[slot];
        for (int i = l.width[slot]; i-- > 0;) {
            text[l.start[slot] + i] = static_cast<char16_t>(u'0' + v % 10);
            v /= 10;
        }
        if (slot < 2) text[l.start[slot] + l.width[slot]] = separator;
    }
    return WideString(text, kTextLength);
}

}  // namespace

DEFINE_CLASS(TZREditDate, TZRCustomEdit,
    b.Property("Value", &TZREditDate::GetValue, &TZREditDate::SetValue, 0))

TZREditDate::TZREditDate(TComponent* owner)
    : TZRCustomEdit(owner), FSlotOrder(SlotOrderOf(FormatSettings().ShortDateFormat)) {
    SetMaxLength(kTextLength);
    SetWidth(100);
    SetAutoSelect(false);
}

TZREditDate::~TZREditDate() = default;

// =============================================================================================
// Conversions

TZREditDate::TSlotOrder TZREditDate::SlotOrderOf(std::u16string_view shortDateFormat) {
    // Each field's first letter in the format, any case; a field missing counts as after the end.
    constexpr char16_t kLetters[3] = {u'd', u'm', u'y'};
    std::size_t position[3];
    for (int field = 0; field < 3; ++field) {
        position[field] = std::u16string_view::npos;
        for (std::size_t i = 0; i < shortDateFormat.size(); ++i) {
            const char16_t c = shortDateFormat[i];
            if (c == kLetters[field] || c == kLetters[field] - (u'a' - u'A')) {
                position[field] = i;
                break;
            }
        }
    }
    TSlotOrder slots{};
    for (int field = 0; field < 3; ++field) {
        int rank = 1;
        for (int other = 0; other < 3; ++other)
            if (position[other] < position[field] || (position[other] == position[field] && other < field)) ++rank;
        slots[field] = rank;
    }
    return slots;
}

int TZREditDate::TextToDate(std::u16string_view text, const TSlotOrder& slots, bool& valid) {
    valid = true;
    if (text.size() != kTextLength) return 0;
    const TLayout l = LayoutOf(slots);
    int slotValues[3];
    for (int slot = 0; slot < 3; ++slot) slotValues[slot] = ReadField(text.substr(l.start[slot], l.width[slot]));
    const int day = slotValues[slots[0] - 1], month = slotValues[slots[1] - 1], year = slotValues[slots[2] - 1];
    int dayNumber = 0;
    if (year >= kFirstYear && TryEncodeDate(year, month, day, dayNumber)) return dayNumber;
    valid = false;
    return 0;
}

WideString TZREditDate::DateToText(int dayNumber, const TSlotOrder& slots, char16_t separator) {
    int year, month, day;
    DecodeDate(std::clamp(dayNumber, 1, kMaxDayNumber), year, month, day);
    int slotValues[3];
    slotValues[slots[0] - 1] = day;
    slotValues[slots[1] - 1] = month;
    slotValues[slots[2] - 1] = year;
    return Build(slotValues, slots, separator);
}

WideString TZREditDate::ZeroText(const TSlotOrder& slots, char16_t separator) {
    return Build({0, 0, 0}, slots, separator);
}

// =============================================================================================
// The control

int TZREditDate::DoGetValue(bool& valid) const { return TextToDate(Text(), FSlotOrder, valid); }

int TZREditDate::GetValue() const {
    bool valid;
    return DoGetValue(valid);
}

void TZREditDate::SetValue(int value) {
    if (value <= 0)
        SetText(WideString());
    else
        SetText(DateToText(value, FSlotOrder, DateSeparator()));
}

void TZREditDate::Increment(int delta) {
    // No date counts as the day before the first one. Day 1 itself (31/12/1899) would show a
    // date that reads as none, and stepping up from it would give it again and again.
    const long long from = std::max(GetValue(), kFirstDay - 1);
    const long long target = from + delta;
    SetValue(target < kFirstDay ? 0 : static_cast<int>(std::min<long long>(target, kMaxDayNumber)));
}

void TZREditDate::KeyDown(unsigned short& key, TShiftState shift) {
    // Positions are 1-based; those beyond the text count as separators.
    const WideString& text = Text();
    const long long maxLen = MaxLength(), caret = SelStart();
    const auto isSeparator = [&](long long pos) {
        return !(pos >= 1 && pos <= static_cast<long long>(text.size()) && IsAsciiDigit(text[pos - 1]));
    };
    if (key == VK_RIGHT) {
        long long t = caret + 2;
        if (t <= maxLen && isSeparator(t)) ++t;
        SetSelStart(static_cast<int>(std::min(t, maxLen + 1) - 1));
    } else if (key == VK_LEFT && caret > 0) {
        long long s = caret;
        if (isSeparator(s)) --s;
        SetSelStart(static_cast<int>(std::max(s, 1LL) - 1));
    }
    // Every key is dead here; only those the edit would act on are swallowed now, since a
    // swallowed key loses its character too and characters are handled in KeyPress.
    if (IsEditKey(key, shift)) key = 0;
    TZRCustomEdit::KeyDown(key, shift);
}

void TZREditDate::KeyPress(char16_t& key) {
    const char16_t ch = key;
    key = 0;  // nothing is ever inserted by the edit itself
    if (!ReadOnly()) {
        WideString text = Text();
        const long long maxLen = MaxLength(), caret = SelStart(), len = static_cast<long long>(text.size());
        const auto isSeparator = [&](long long pos) { return !(pos >= 1 && pos <= len && IsAsciiDigit(text[pos - 1])); };
        if (IsAsciiDigit(ch)) {
            // The character at the caret is replaced even when it is a separator.
            const long long p = caret + 1;
            if (p <= maxLen && p <= len) {
                text[p - 1] = ch;
                SetText(text);
            }
            long long q = caret + 2;
            if (q <= maxLen && isSeparator(q)) ++q;
            SetSelStart(static_cast<int>(std::min(q, maxLen + 1) - 1));
        } else if (ch == 8 && caret > 0) {
            long long s = caret;
            if (isSeparator(s)) --s;
            s = std::max(s, 1LL);
            if (s <= len) {
                text[s - 1] = u'0';
                SetText(text);
            }
            SetSelStart(static_cast<int>(s - 1));
        }
    }
    TZRCustomEdit::KeyPress(key);
}

void TZREditDate::DoEnter() {
    if (GetValue() == 0) SetText(ZeroText(FSlotOrder, DateSeparator()));
    TZRCustomEdit::DoEnter();
    SetSelStart(0);
}

void TZREditDate::Change() {
    bool valid;
    DoGetValue(valid);
    SetFontColor(valid ? clWindowText : clRed);
    TZRCustomEdit::Change();
}

void TZREditDate::DoExit() {
    SetFontColor(clWindowText);
    TZRCustomEdit::DoExit();
    // A valid date in its canonical form; an invalid one cleared.
    SetValue(GetValue());
}

void TZREditDate::CreateParams(TCreateParams& params) { TZRCustomEdit::CreateParams(params); }

bool TZREditDate::AccValue(TAccValue& value) const {
    // Day 2958465 is 31/12/9999, the last one four digits of a year write.
    value = {double(GetValue()), 0, 2958465, 1};
    return true;
}

bool TZREditDate::AccSetValue(double v) {
    SetValue(static_cast<int>(std::clamp(v, 0.0, 2958465.0)));
    return true;
}

namespace Zreditdate {
void Register() { RegisterComponents("Korvane", {&TZREditDate::StaticClass()}); }
}  // namespace Zreditdate

}  // namespace korvane
