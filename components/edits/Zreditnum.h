// TZREditNum: an edit box for one whole number kept between Minimum and Maximum, shown as a
// fixed-point decimal when Decimal > 0 (the value counts units of 10^-Decimal: 1234 with Decimal 2
// shows 12.34, with the locale's decimal separator). The user types freely but only digits,
// Backspace, a minus sign while Minimum < 0 and the separator while Decimal > 0 get through ("."
// types the separator); pasting inserts what typing the clipboard text would. A value outside
// the bounds shows in red while typing and is clamped when the user leaves. The value lives in
// the text only.
//
// Defined beyond the common range:
//  - a text standing for a number beyond the 32-bit range reads as one past that range's end,
//    so it is out of any bounds (red) and clamped on exit; GetCurrentValue saturates it;
//  - Increment saturates at the 32-bit ends;
//  - Decimal 0 or less shows plain integers and is kept as set; above kMaxDecimals (308) it is
//    held at 308: 10^308 is the largest power of ten a double holds, so up to there the text is
//    still what printf("%.*f") makes of value / 10^Decimal. Past ten places the texts only gain
//    zeros after the separator (5 with Decimal 12 shows 0.000000000005);
//  - texts are read exactly, in decimal: a fraction of exactly one half rounds toward zero
//    whatever the number of places (2.115 with Decimal 2 reads 211);
//  - MaxLength is the length of the longest text SetValue writes for a value within the bounds,
//    so that every such value can be typed (0.005 with Decimal 3 needs its leading 0);
//  - with Minimum above Maximum a value is raised to Minimum, then lowered to Maximum;
//  - the colour follows the bounds and the decimals: setting them re-checks the current text;
//  - read from a form file, the edit shows the text of its value (0.00, or nothing without
//    DisplayZero; the Minimum when 0 lies below it).
#pragma once

#include <cstdint>
#include <string_view>

#include "components/edits/Zrcustomedit.h"

namespace korvane {

class TZREditNum : public TZRCustomEdit {
    PUBLISHED_CLASS(TZREditNum)
public:
    static constexpr int kMaxDecimals = 308;
    // The longest text ValueToText writes: a sign, "0", the separator and kMaxDecimals digits.
    static constexpr int kMaxTextLength = kMaxDecimals + 3;

    explicit TZREditNum(TComponent* owner);
    ~TZREditNum() override;

    // The integer the text stands for, not clamped (saturated to the 32-bit range).
    int GetCurrentValue() const;
    // GetCurrentValue clamped to the bounds.
    int GetValue() const;
    // Clamps and writes the text.
    void SetValue(int value);
    // The smallest value, in units of 10^-Decimal; a negative one lets the user type a minus sign.
    int Minimum() const { return FLowerBound; }
    void SetMinimum(int value);
    // The largest value, in units of 10^-Decimal.
    int Maximum() const { return FUpperBound; }
    void SetMaximum(int value);
    // Digits after the decimal separator: the value counts units of 10^-Decimal (1234 with 2 shows 12.34).
    int Decimal() const { return FDecimals; }
    void SetDecimal(int value);
    bool DisplayZero() const { return FShowZero; }
    // The text is not rewritten until the next SetValue.
    void SetDisplayZero(bool value) { FShowZero = value; }
    void UpdateMaxLength();

    // Its text, and its value in units (Decimal places after the point).
    TAccInterfaces AccInterfaces() const override { return {TAccInterface::Text, TAccInterface::Value}; }
    bool AccValue(TAccValue& value) const override;
    bool AccSetValue(double value) override;

    // `source` with the first occurrence of `old` replaced by `replacement`.
    static AnsiString Replace(const AnsiString& source, const AnsiString& old, const AnsiString& replacement);

    // --- the conversions, usable without an instance ---
    // The value a text stands for with `decimals` digits after `separator`: read as an integer
    // (decimals 0 or less) or as a decimal number (with an optional exponent) scaled by
    // 10^decimals, truncated, then moved one away from zero when the fraction left is beyond
    // +/-0.5; exact for any number of decimals. A text that does not read gives 0; beyond the
    // 32-bit range the result is INT_MAX + 1 or INT_MIN - 1.
    static std::int64_t TextToValue(std::u16string_view text, int decimals, char16_t separator);
    // The text of a value: value / 10^decimals with `decimals` digits after `separator`
    // (decimals held to 0..kMaxDecimals).
    static WideString ValueToText(int value, int decimals, char16_t separator);
    // The same into `out` (at least kMaxTextLength characters); returns the length.
    static int ValueToText(char16_t* out, int value, int decimals, char16_t separator);
    // Whether KeyPress lets a typed character through, and as which character (0: dropped).
    char16_t Accepts(char16_t ch) const;

    void Increment(int delta) override;
    void KeyPress(char16_t& key) override;
    void DoExit() override;
    void PasteFromClipboard() override;
    // Writes the text of the value read, as SetValue would have had the value been set.
    void Loaded() override;

protected:
    void Change() override;

private:
    std::int64_t Reading() const;
    int Clamp(std::int64_t v) const;
    // Red while the text stands for a value outside the bounds.
    void ShowBounds();

    int FLowerBound = 0;
    int FUpperBound = 99999;
    int FDecimals = 0;
    bool FShowZero = true;
};

namespace Zreditnum {
void Register();
}

}  // namespace korvane
