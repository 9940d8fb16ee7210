// TZREditTime: an edit box holding one time value, shown as a fixed-width text made from a time
// template ("HHMMSSdcm" shows 01h02:03.456). Editing is overwrite-only: digits replace digits, the
// caret steps over separators, Backspace writes "0". The value lives in the text only.
//
// The class-level conversions work on a signed 64-bit count of microseconds (the time value) and
// its 32-bit millisecond companion. Beyond the supported range they are still defined:
//  - a time value whose whole seconds exceed the 32-bit range is clamped to
//    +/-(2,147,483,647 s + 999,999 us) before it is split or shown (596523h14:07.999999);
//  - MakeTime64 computes exactly in 64 bits (no 32-bit wrap of hours x 3600 + ...); the widest
//    fields cannot overflow it;
//  - MakeTime and Time64ToTime saturate to the 32-bit range;
//  - a text field holding a number beyond the 32-bit range reads as 0, like any malformed piece;
//  - an `x` run wider than 3 shows the three microsecond digits followed by zeros, so every result
//    of TimeToString64 is exactly as long as the expanded template, whatever the template.
#pragma once

#include <cstdint>
#include <string_view>

#include "components/edits/Zrcustomedit.h"

namespace korvane {

class TZREditTime : public TZRCustomEdit {
    PUBLISHED_CLASS(TZREditTime)
public:
    explicit TZREditTime(TComponent* owner);
    ~TZREditTime() override;

    // The value read back from the current text.
    std::int64_t GetCurrentValue() const;
    // The time shown, in microseconds; setting it writes the text in the template's format.
    std::int64_t GetValue64() const { return GetCurrentValue(); }
    void SetValue64(std::int64_t value);
    // The time shown, in milliseconds (saturated to the 32-bit range).
    int GetValue() const { return Time64ToTime(GetCurrentValue()); }
    void SetValue(int value) { SetValue64(TimeToTime64(value)); }

    // Its text, and its value in milliseconds.
    TAccInterfaces AccInterfaces() const override { return {TAccInterface::Text, TAccInterface::Value}; }
    bool AccValue(TAccValue& value) const override;
    bool AccSetValue(double value) override;
    const AnsiString& TimeFormat() const { return FTimeTemplate; }
    // Keeps the value, cut to the new template's precision.
    void SetTimeFormat(const AnsiString& value);

    void KeyDown(unsigned short& key, TShiftState shift) override;
    void KeyPress(char16_t& key) override;
    void DoEnter() override;
    void DoExit() override;

    // --- conversions, usable without an instance ---
    static AnsiString TimeToString64(std::int64_t value, std::string_view timeTemplate, bool blankZero);
    static std::int64_t StringToTime64(std::string_view text, std::string_view timeTemplate);
    static void DecodeTime64(std::int64_t value, int& hours, int& minutes, int& seconds, int& milliseconds,
                             int& microseconds);
    static std::int64_t MakeTime64(int hours, int minutes, int seconds, int milliseconds, int microseconds);
    static void DecodeTime(int value, int& hours, int& minutes, int& seconds, int& milliseconds);
    static int MakeTime(int hours, int minutes, int seconds, int milliseconds);
    static int Time64ToTime(std::int64_t value);
    static std::int64_t TimeToTime64(int value);
    // Replaces the separators when `separator` has exactly 3 characters; ignored otherwise.
    static void SetDefaultTimeSeparator(std::string_view separator);
    // Characters following the hours, minutes and seconds fields; "h:." at start.
    static const AnsiString& DefaultSeparator();

protected:
    void Change() override;
    void CreateParams(TCreateParams& params) override;

private:
    AnsiString FTimeTemplate;
};

namespace Zredittime {
void Register();
}

}  // namespace korvane
