// TZREditDate: an edit box for one calendar date, held as a day number (0 or less: no date, an
// empty text) and shown as ten characters, a four-digit year and two-digit month and day, in the
// order of the system's short date format and with its date separator (25/12/2015). Editing is
// overwrite-only like the time edit: digits replace characters, Backspace writes "0", the arrows
// step over separators, every other key is dead, and a read-only date edit does not change by
// keys. A date that is not real, or before 1900, shows red while typing and is cleared on exit.
//
// Defined beyond the common range:
//  - a day number past 31/12/9999 (2,958,465) is shown as that last date, the last one ten
//    characters hold; stepping up stops there;
//  - stepping treats no date as the day before 01/01/1900: up from no date gives 01/01/1900,
//    down from 01/01/1900 (or from no date) gives no date, never 31/12/1899, which would read
//    as no date while showing one;
//  - a short date format without one of "d", "m", "y" gives the missing fields the slots after
//    the found ones, in the order day, month, year.
#pragma once

#include <array>
#include <string_view>

#include "components/edits/Zrcustomedit.h"

namespace korvane {

class TZREditDate : public TZRCustomEdit {
    PUBLISHED_CLASS(TZREditDate)
public:
    // For day, month and year in this order, the slot (1, 2, 3 from the left) each takes.
    using TSlotOrder = std::array<int, 3>;

    explicit TZREditDate(TComponent* owner);
    ~TZREditDate() override;

    // The day number the text stands for, and whether the text is acceptable: a text that is not
    // ten characters long reads as 0 and is acceptable; one of ten that is not a real date of
    // 1900 or later reads as 0 and is not.
    int DoGetValue(bool& valid) const;
    // The date shown, as a day count; 0 when the text is no date.
    int GetValue() const;
    void SetValue(int value);

    // Its text, and its value as the day number (0: no date).
    TAccInterfaces AccInterfaces() const override { return {TAccInterface::Text, TAccInterface::Value}; }
    bool AccValue(TAccValue& value) const override;
    bool AccSetValue(double value) override;
    const TSlotOrder& SlotOrder() const { return FSlotOrder; }

    // --- the conversions, usable without an instance ---
    static TSlotOrder SlotOrderOf(std::u16string_view shortDateFormat);
    static int TextToDate(std::u16string_view text, const TSlotOrder& slots, bool& valid);
    // The text of a day number (1 or more) with `separator` between the fields.
    static WideString DateToText(int dayNumber, const TSlotOrder& slots, char16_t separator);
    // The text of no date, set on entry: zeros in the layout.
    static WideString ZeroText(const TSlotOrder& slots, char16_t separator);

    void Increment(int delta) override;
    void KeyDown(unsigned short& key, TShiftState shift) override;
    void KeyPress(char16_t& key) override;
    void DoEnter() override;
    void DoExit() override;

protected:
    void Change() override;
    void CreateParams(TCreateParams& params) override;

private:
    TSlotOrder FSlotOrder;
};

namespace Zreditdate {
void Register();
}

}  // namespace korvane
