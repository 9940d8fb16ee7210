// The numeric edit: its text readers and writers (decimals, rounding at +/-0.5, comma and point
// separators, the 32-bit ends), MaxLength, typing through the key dispatch, the red colour and
// the clamp on exit, DisplayZero, stepping, pasting, and the form file.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <memory>

#include "components/edits/Zreditnum.h"
#include "framework/controls/clipboard.h"
#include "framework/core/streaming.h"
#include "framework/core/strings.h"
#include "framework/platform/system.h"
#include "tests/support/kit.h"

using namespace korvane;

namespace {

// Drives a TZREditNum on a headless form two ways: through its static text helpers called with an
// explicit separator, and through real key presses on a live form, checking the value, text,
// colour and OnChange count that follow. The fixture creates a plain wide edit first and the
// numeric edit second. It leaves the focus on the plain edit and pins the decimal separator to a
// point. Enter then reaches the numeric edit by Tab. The two 64-bit constants are the readings
// expected for any text past the 32-bit ends; the streaming tests need no fixture and read and
// write form text directly.
constexpr std::int64_t kAbove = std::int64_t{INT_MAX} + 1;
// Computed in 64 bits because INT_MIN - 1 would overflow an int; every text below the range is
// expected to read as this one value.
constexpr std::int64_t kBelow = std::int64_t{INT_MIN} - 1;

// Each test gets a fresh form; changes counts OnChange calls on the numeric edit, and Enter zeroes
// it so a test counts only what follows its entry.
class EditNum : public ::testing::Test {
protected:
    void SetUp() override {
        UseHeadless();
        // The separator is process-wide, so it is saved before being pinned and restored in
        // TearDown; a comma test cannot leak into the next test.
        saved = FormatSettings();
        SetSeparator(u'.');
        form = std::make_unique<TForm>(nullptr);
        form->SetClientSize(300, 80);
        // Created before the numeric edit, so a Tab from it lands on the numeric edit, and it
        // holds the focus at the start so the numeric edit's enter and exit handling runs only
        // when a test asks for it.
        other = new TWideEdit(form.get());
        other->SetParent(form.get());
        other->SetBounds(10, 40, 100, 21);
        edit = new TZREditNum(form.get());
        edit->SetParent(form.get());
        edit->SetBounds(10, 10, 80, 21);
        edit->OnChange = TNotifyEvent([this](TObject*) { ++changes; });
        form->Show();
        other->SetFocus();
    }
    void TearDown() override {
        // Called before the settings are restored, so the saved frame shows the edit as the
        // failing test left it.
        SaveFrameIfFailed(form->BackBuffer(), "editnum");
        SetFormatSettings(saved);
    }
    static void SetSeparator(char16_t separator) {
        // Copies the current settings and changes only the separator, leaving every other format
        // field as it was.
        TFormatSettings settings = FormatSettings();
        settings.DecimalSeparator = separator;
        SetFormatSettings(settings);
    }
    // Enters the edit by Tab, as a user would: its text is selected.
    void Enter() {
        // Focusing the other edit first, even if it already has the focus, makes every Tab start
        // from the same place and makes a second Enter run the exit handling of the previous
        // entry.
        other->SetFocus();
        PressKey(*form, VK_TAB);
        // ASSERT_TRUE inside a helper returns only from Enter, not from the calling test.
        ASSERT_TRUE(edit->Focused());
        // Zeroed after the focus arrives so that anything fired on entry is not counted.
        changes = 0;
    }

    TFormatSettings saved;
    std::unique_ptr<TForm> form;
    TWideEdit* other = nullptr;
    TZREditNum* edit = nullptr;
    int changes = 0;
};

TEST_F(EditNum, ConstructorValues) {
    TZREditNum fresh(nullptr);
    EXPECT_EQ(fresh.Width(), 60);
    EXPECT_EQ(fresh.Minimum(), 0);
    EXPECT_EQ(fresh.Maximum(), 99999);
    EXPECT_EQ(fresh.Decimal(), 0);
    // 5 is the length of "99999", the longest text the default bounds 0..99999 with no decimals
    // can produce.
    EXPECT_EQ(fresh.MaxLength(), 5);
    EXPECT_TRUE(fresh.DisplayZero());
    EXPECT_EQ(fresh.Text(), u"0");
    EXPECT_TRUE(fresh.AutoSelect());
    EXPECT_EQ(fresh.Font().Name(), "Microsoft Sans Serif");
}

// TextToValue returns 64 bits, so out-of-range text reads as kAbove or kBelow instead of wrapping.
// Example: "12.3456" with 3 decimals scales to 12345.6; more than half past rounds away from zero
// to 12346. "0.25" with 1 decimal scales to 2.5; exactly half rounds toward zero to 2. An exponent
// scales too: "1e2" with 1 decimal is 100 * 10 = 1000.
TEST(EditNumText, ReadsAsTheDescribedNumberScaledAndRounded) {
    const struct {
        const char16_t* text;
        int decimals;
        char16_t separator;
        std::int64_t value;
    } cases[] = {
        // Integers: spaces around, a sign, digits; nothing else reads.
        {u"123", 0, u'.', 123}, {u" 42 ", 0, u'.', 42}, {u"-7", 0, u'.', -7}, {u"+7", 0, u'.', 7},
        {u"", 0, u'.', 0}, {u"   ", 0, u'.', 0}, {u"abc", 0, u'.', 0}, {u"12a", 0, u'.', 0}, {u"1.5", 0, u'.', 0},
        {u"-", 0, u'.', 0}, {u"1 2", 0, u'.', 0},
        // The 32-bit ends, and one past them for anything farther.
        {u"2147483647", 0, u'.', INT_MAX}, {u"2147483648", 0, u'.', kAbove}, {u"-2147483648", 0, u'.', INT_MIN},
        {u"-2147483649", 0, u'.', kBelow}, {u"99999999999999999999999", 0, u'.', kAbove},
        // Decimals with the locale's separator, the other one not read.
        {u"12.345", 3, u'.', 12345}, {u"12,345", 3, u',', 12345}, {u"12.345", 3, u',', 0}, {u"12,345", 3, u'.', 0},
        {u"12.3456", 3, u'.', 12346}, {u"12.3454", 3, u'.', 12345}, {u"-12.3456", 3, u'.', -12346},
        {u"7", 2, u'.', 700}, {u"12.", 1, u'.', 120}, {u".5", 1, u'.', 5}, {u".", 1, u'.', 0},
        {u"1.2.3", 1, u'.', 0}, {u"1e2", 1, u'.', 1000}, {u"1.5E-1", 2, u'.', 15}, {u"1e", 1, u'.', 0},
        // Exactly half rounds toward zero, more than half away from it.
        {u"0.25", 1, u'.', 2}, {u"-0.25", 1, u'.', -2}, {u"0.125", 2, u'.', 12}, {u"-0.125", 2, u'.', -12},
        {u"0.26", 1, u'.', 3}, {u"-0.26", 1, u'.', -3},
        {u"21474836.47", 2, u'.', INT_MAX}, {u"21474836.48", 2, u'.', kAbove}, {u"-21474836.49", 2, u'.', kBelow},
        {u"1e400", 2, u'.', kAbove}, {u"-1e400", 2, u'.', kBelow}, {u"1e-400", 2, u'.', 0},
        // Read exactly: halves that a double holds a little above one half still round toward zero.
        {u"2.115", 2, u'.', 211}, {u"-2.115", 2, u'.', -211}, {u"17.795", 2, u'.', 1779}, {u"2.1151", 2, u'.', 212},
        {u"2,115", 2, u',', 211}, {u"2115e-3", 2, u'.', 211}, {u"0.00000000000025", 13, u'.', 2},
        // Many places, beyond what a double scaled step by step keeps.
        {u"0.000000000005", 12, u'.', 5}, {u"21.47483647", 8, u'.', INT_MAX}, {u"21.47483648", 8, u'.', kAbove},
        {u"5e-330", 330, u'.', 5}, {u"0.5e-329", 330, u'.', 5}, {u"-2147483648e-400", 400, u'.', INT_MIN},
        {u"1e-331", 330, u'.', 0}, {u"6e-331", 330, u'.', 1}, {u"1", 10, u'.', kAbove}, {u"0.1", 10, u'.', 1000000000},
        {u"000000000000000000000000000001.5", 1, u'.', 15}, {u"1e99999999999999999999", 1, u'.', kAbove},
        {u"1e-99999999999999999999", 1, u'.', 0},
    };
    // The text and decimals are streamed with each failure so the failing row can be found.
    for (const auto& c : cases)
        EXPECT_EQ(TZREditNum::TextToValue(c.text, c.decimals, c.separator), c.value)
            << WideToUtf8(c.text) << " with " << c.decimals << " decimals";
}

// Each row is checked three ways: against printf's own output, against the literal in the table,
// and with the separator swapped to a comma. Example: 1234 with 2 decimals is 1234 / 100 = 12.34,
// written "12.34".
TEST(EditNumText, WritesWhatPrintfWritesWithTheLocaleSeparator) {
    const struct {
        int value, decimals;
        const char16_t* text;
    } cases[] = {
        {0, 0, u"0"},          {1234, 2, u"12.34"},  {-5, 3, u"-0.005"},           {5, 3, u"0.005"},
        {0, 3, u"0.000"},      {100, 1, u"10.0"},    {INT_MIN, 0, u"-2147483648"}, {INT_MAX, 0, u"2147483647"},
        {INT_MIN, 10, u"-0.2147483648"}, {-1, 1, u"-0.1"},
        {5, 12, u"0.000000000005"}, {-123, 20, u"-0.00000000000000000123"}, {INT_MAX, 11, u"0.02147483647"},
        {7, -2, u"7"},
    };
    for (const auto& c : cases) {
        // The described writing: value / 10^decimals in floating point through "%.*f".
        char printed[400];
        // Negative decimals are clamped to 0 on the printf side, so the row {7, -2} expects the
        // plain integer "7".
        std::snprintf(printed, sizeof printed, "%.*f", std::max(c.decimals, 0), c.value / std::pow(10.0, std::max(c.decimals, 0)));
        EXPECT_EQ(WideToUtf8(TZREditNum::ValueToText(c.value, c.decimals, u'.')), printed) << c.value;
        EXPECT_EQ(TZREditNum::ValueToText(c.value, c.decimals, u'.'), c.text);
        WideString comma = c.text;
        // Each expected text holds at most one point, so swapping the first one gives the whole
        // comma form.
        if (const auto at = comma.find(u'.'); at != WideString::npos) comma[at] = u',';
        EXPECT_EQ(TZREditNum::ValueToText(c.value, c.decimals, u','), comma);
    }
}

TEST(EditNumText, ReplaceChangesTheFirstOccurrenceOnly) {
    // Only the first match is replaced: "a.b.c" keeps its second point.
    EXPECT_EQ(TZREditNum::Replace("12.34", ".", ","), "12,34");
    EXPECT_EQ(TZREditNum::Replace("a.b.c", ".", "--"), "a--b.c");
    EXPECT_EQ(TZREditNum::Replace("abc", "x", "y"), "abc");
    // An empty pattern leaves the text unchanged.
    EXPECT_EQ(TZREditNum::Replace("abc", "", "y"), "abc");
}

// MaxLength is the length of the longer text of the two bounds. Example: -50..100 with 1 decimal
// gives "-5.0" and "10.0", both 4; with 0 decimals "-50" and "100", both 3; INT_MIN with no
// decimals gives "-2147483648", 11.
TEST_F(EditNum, MaxLengthIsTheLongestTextOfAValueWithinTheBounds) {
    const struct {
        int minimum, maximum, decimals, maxLength;
    } cases[] = {
        {0, 99999, 0, 5},  {-50, 100, 0, 3}, {-50, 100, 1, 4},
        {0, 5, 3, 5},  // "0.005": the leading 0 counts
        {-5, 5, 3, 6}, {0, 99999, 2, 6},  {INT_MIN, INT_MAX, 0, 11},
    };
    for (const auto& c : cases) {
        edit->SetMinimum(c.minimum);
        edit->SetMaximum(c.maximum);
        edit->SetDecimal(c.decimals);
        EXPECT_EQ(edit->MaxLength(), c.maxLength) << c.minimum << ".." << c.maximum << " / " << c.decimals;
        // Every value of the bounds can be typed: its text fits.
        for (int v : {c.minimum, c.maximum})
            EXPECT_LE(static_cast<int>(TZREditNum::ValueToText(v, c.decimals, u'.').size()), edit->MaxLength());
    }
    edit->SetMinimum(0);
    edit->SetMaximum(5);
    edit->SetDecimal(3);
    Enter();
    // Exactly 5 characters, the whole of MaxLength, with the leading 0 counted.
    TypeText(*form, u"0.005");
    EXPECT_EQ(edit->Text(), u"0.005");
    EXPECT_EQ(edit->GetValue(), 5);
}

// Shows that the decimal count only changes how the raw integer is shown: 5 stays 5 whatever the
// scale. A count of 400 is read back as 308. Negative counts and INT_MIN are kept as set but shown
// as a plain integer.
TEST_F(EditNum, EveryNumberOfDecimalsShowsTypesAndReadsItsValue) {
    const WideString zeros307(307, u'0');
    const struct {
        int decimals, readBack;
        WideString five;  // the text of 5
    } cases[] = {
        {2, 2, u"0.05"},
        {10, 10, u"0.0000000005"},
        {12, 12, u"0.000000000005"},
        {20, 20, u"0.00000000000000000005"},
        {308, 308, u"0." + zeros307 + u"5"},
        {400, 308, u"0." + zeros307 + u"5"},  // held at the last scale a double reaches
        {-3, -3, u"5"},                        // no places: a plain integer
        {INT_MIN, INT_MIN, u"5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.decimals);
        edit->SetDecimal(c.decimals);
        EXPECT_EQ(edit->Decimal(), c.readBack);
        // SetValue rewrites the text, so the text can be compared right after the decimal count
        // changes.
        edit->SetValue(5);
        EXPECT_EQ(edit->Text(), c.five);
        EXPECT_EQ(edit->GetValue(), 5);
        Enter();
        // In pieces: one pump handles a few hundred key events.
        for (std::size_t at = 0; at < c.five.size(); at += 64) TypeText(*form, c.five.substr(at, 64));
        EXPECT_EQ(edit->Text(), c.five) << "MaxLength leaves room for it";
        EXPECT_EQ(edit->GetValue(), 5);
        EXPECT_EQ(edit->Font().Color(), clWindowText);
        // From 5, a step of 99994 lands exactly on the default Maximum 99999, so the step works in
        // raw units at every scale.
        edit->Increment(99994);
        EXPECT_EQ(edit->GetValue(), 99999);
        // Moving the focus away runs the exit handling, so the next row's Enter starts unfocused.
        other->SetFocus();
    }
}

TEST_F(EditNum, DefaultEditTakesFiveDigits) {
    Enter();
    EXPECT_EQ(edit->SelText(), u"0") << "entered by Tab, the text is selected";
    // The typed digits replace the selected "0"; the sixth digit is refused because MaxLength is
    // 5.
    TypeText(*form, u"123456");
    EXPECT_EQ(edit->Text(), u"12345");
    EXPECT_EQ(edit->GetValue(), 12345);
}

TEST_F(EditNum, OutOfBoundsShowsRedAndIsClampedOnExit) {
    edit->SetMinimum(10);
    edit->SetMaximum(50);
    Enter();
    TypeText(*form, u"75");
    EXPECT_EQ(edit->Text(), u"75");
    EXPECT_EQ(edit->Font().Color(), clRed);
    // GetCurrentValue gives the reading as typed, while GetValue gives it clamped to 10..50.
    EXPECT_EQ(edit->GetCurrentValue(), 75);
    EXPECT_EQ(edit->GetValue(), 50);
    WideString seenOnExit;
    // Installed only after the typing, so it records the text exactly as it stands when the focus
    // leaves.
    edit->OnExit = TNotifyEvent([&](TObject*) { seenOnExit = edit->Text(); });
    changes = 0;
    other->SetFocus();
    EXPECT_EQ(edit->Text(), u"50");
    EXPECT_EQ(seenOnExit, u"50") << "the text is rewritten before OnExit";
    EXPECT_EQ(changes, 1) << "the rewrite fires OnChange";
    EXPECT_EQ(edit->Font().Color(), clWindowText);

    Enter();
    // Enter selects "50", so the 2 replaces it: 2 < 10 turns red, and the 0 that follows makes 20,
    // back in range.
    TypeText(*form, u"2");
    EXPECT_EQ(edit->Font().Color(), clRed) << "below the minimum too";
    TypeText(*form, u"0");
    EXPECT_EQ(edit->Font().Color(), clWindowText);
    PressKey(*form, 'A', {ssCtrl});
    PressKey(*form, VK_DELETE);
    EXPECT_EQ(edit->Text(), u"");
    // Empty text reads 0, which is below the minimum of 10, so the colour turns red.
    EXPECT_EQ(edit->Font().Color(), clRed) << "empty reads 0, below the minimum";
    other->SetFocus();
    EXPECT_EQ(edit->Text(), u"10");
}

TEST_F(EditNum, BeyondThe32BitRangeIsOutOfBoundsThenClamped) {
    edit->SetMinimum(INT_MIN);
    edit->SetMaximum(INT_MAX);
    Enter();
    // 11 characters fit the MaxLength of 11 for the full range; the text reads as kAbove, which is
    // past INT_MAX, so it shows red.
    TypeText(*form, u"99999999999");
    EXPECT_EQ(edit->Text(), u"99999999999");
    EXPECT_EQ(edit->Font().Color(), clRed);
    // GetCurrentValue saturates at the 32-bit end instead of reporting the 64-bit reading.
    EXPECT_EQ(edit->GetCurrentValue(), INT_MAX);
    other->SetFocus();
    EXPECT_EQ(edit->Text(), u"2147483647");
    Enter();
    TypeText(*form, u"-99999999999");
    other->SetFocus();
    EXPECT_EQ(edit->Text(), u"-2147483648");
}

TEST_F(EditNum, FilterLetsThroughDigitsSignAndSeparatorOnly) {
    Enter();
    // With Minimum 0 and no decimals, the sign, the letter, both separators and the space are all
    // refused, leaving 123.
    TypeText(*form, u"-1a.2,3 ");
    EXPECT_EQ(edit->Text(), u"123") << "no sign while Minimum >= 0, no separator without decimals";
    edit->SetMinimum(-1000);
    edit->SetDecimal(2);
    Enter();
    // A negative Minimum lets the sign through, and Decimal 2 lets the point through; "-1.5" with
    // 2 decimals is -150.
    TypeText(*form, u"-1.5");
    EXPECT_EQ(edit->Text(), u"-1.5");
    EXPECT_EQ(edit->GetValue(), -150);
    PressKey(*form, VK_BACK);
    // The two backspaces remove the 5 and then the point.
    PressKey(*form, VK_BACK);
    EXPECT_EQ(edit->Text(), u"-1");
    // The position of an accepted character is not checked: such text reads as 0.
    TypeText(*form, u"-");
    EXPECT_EQ(edit->Text(), u"-1-");
    EXPECT_EQ(edit->GetCurrentValue(), 0);
}

TEST_F(EditNum, CommaLocaleTypesAndShowsAComma) {
    SetSeparator(u',');
    edit->SetDecimal(3);
    edit->SetValue(12345);
    EXPECT_EQ(edit->Text(), u"12,345");
    Enter();
    // The point key is turned into the locale's comma, and 1.5 with 3 decimals reads as 1500.
    TypeText(*form, u"1.5");
    EXPECT_EQ(edit->Text(), u"1,5") << "\".\" types the locale's separator";
    EXPECT_EQ(edit->GetValue(), 1500);
    TypeText(*form, u",");
    // A second separator is accepted as typed, just like the misplaced sign below.
    EXPECT_EQ(edit->Text(), u"1,5,");
    edit->SetText(u"12,3456");
    // 12.3456 with 3 decimals is 12345.6, which rounds away from zero to 12346.
    EXPECT_EQ(edit->GetValue(), 12346);
    SetSeparator(u'.');
    // The stored text keeps its comma, which no longer reads under the point separator, so it
    // reads as 0.
    EXPECT_EQ(edit->GetCurrentValue(), 0) << "read with the separator in force now";
}

TEST_F(EditNum, DisplayZeroFalseShowsZeroAsNothing) {
    edit->SetDisplayZero(false);
    EXPECT_EQ(edit->Text(), u"0") << "the text waits for the next SetValue";
    edit->SetValue(0);
    EXPECT_EQ(edit->Text(), u"");
    EXPECT_EQ(edit->GetValue(), 0);
    edit->SetMinimum(-5);
    // Minimum is lowered first so that -3 is within bounds.
    edit->SetValue(-3);
    EXPECT_EQ(edit->Text(), u"-3");
    edit->SetMinimum(1);
    edit->SetText(u"");
    // With Minimum 1, the empty text reads 0, which GetValue clamps up to 1.
    EXPECT_EQ(edit->GetValue(), 1) << "empty reads 0, then clamped";
}

TEST_F(EditNum, IncrementStepsByUnitsAndStopsAtTheBounds) {
    edit->SetDecimal(2);
    edit->SetValue(1234);
    // Steps count raw units: 1234 + 1 = 1235, shown with 2 decimals as "12.35".
    edit->Increment(1);
    EXPECT_EQ(edit->Text(), u"12.35");
    edit->SetValue(99999);
    edit->Increment(1);
    EXPECT_EQ(edit->GetValue(), 99999);
    edit->SetDecimal(0);
    edit->SetMinimum(INT_MIN);
    edit->SetMaximum(INT_MAX);
    edit->SetValue(INT_MAX);
    // INT_MAX + INT_MAX would overflow an int; the expectation requires the sum to stay at
    // INT_MAX.
    edit->Increment(INT_MAX);
    EXPECT_EQ(edit->GetValue(), INT_MAX) << "saturates, no overflow";
    edit->SetValue(INT_MIN);
    edit->Increment(INT_MIN);
    EXPECT_EQ(edit->GetValue(), INT_MIN);
    edit->SetText(u"99999999999");
    // The text reads as kAbove. If the step started from INT_MAX, the result would be INT_MAX - 1.
    // Expecting INT_MAX means the -1 is applied to 2147483648.
    edit->Increment(-1);
    EXPECT_EQ(edit->GetValue(), INT_MAX) << "from beyond the range: from its end";
}

TEST_F(EditNum, PasteInsertsOnlyWhatTypingCould) {
    edit->SetDecimal(1);
    Enter();
    // The sign is refused because Minimum is 0, and the comma is refused because the separator is
    // a point; the letter is refused too, and the text reads 1234.5.
    WideClipboard().SetAsWideText(u"-1,234.5x\r\n6");
    PressKey(*form, 'V', {ssCtrl});
    EXPECT_EQ(edit->Text(), u"1234.5");
    edit->SelectAll();
    // Shift+Insert pastes the same way, replacing the selected text with an identical result.
    PressKey(*form, VK_INSERT, {ssShift});
    EXPECT_EQ(edit->Text(), u"1234.5");
    WideClipboard().SetAsWideText(u"abc");
    edit->SelectAll();
    PressKey(*form, 'V', {ssCtrl});
    // The selection is not deleted when nothing in the clipboard can be typed.
    EXPECT_EQ(edit->Text(), u"1234.5") << "nothing typable: nothing changes";
    edit->SetReadOnly(true);
    WideClipboard().SetAsWideText(u"7");
    edit->SelectAll();
    PressKey(*form, 'V', {ssCtrl});
    EXPECT_EQ(edit->Text(), u"1234.5");
    // Copying is harmless and still works.
    PressKey(*form, 'C', {ssCtrl});
    EXPECT_EQ(WideClipboard().AsWideText(), u"1234.5");
}

// Changing the bounds or the decimal count recolours the current text without rewriting it.
// Example: "150" with 3 decimals reads as 150000, above 99999, so it shows red; "1.5" with 1
// decimal reads as 15, which is in range.
TEST_F(EditNum, SettingBoundsOrDecimalsRechecksTheColourOfTheText) {
    const struct {
        const char16_t* text;
        int minimum, maximum, decimals;
        TColor colour;
    } cases[] = {
        {u"0", 5, 9, 0, clRed},          {u"0", 0, 9, 0, clWindowText}, {u"7", 0, 5, 0, clRed},
        {u"-7", -10, 5, 0, clWindowText}, {u"-7", -5, 5, 0, clRed},       {u"150", 0, 99999, 3, clRed},
        {u"1.5", 0, 99999, 1, clWindowText}, {u"150", 0, 99999, 0, clWindowText},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(WideToUtf8(c.text));
        // From the widest settings, so that each setter below is a change.
        edit->SetMinimum(INT_MIN);
        edit->SetMaximum(INT_MAX);
        edit->SetDecimal(0);
        edit->SetText(c.text);
        // Guards the starting point: under the widest settings every text in the table reads in
        // range, so any red comes from the setters.
        ASSERT_EQ(edit->Font().Color(), clWindowText);
        edit->SetDecimal(c.decimals);
        edit->SetMinimum(c.minimum);
        edit->SetMaximum(c.maximum);
        EXPECT_EQ(edit->Font().Color(), c.colour);
        EXPECT_EQ(edit->Text(), c.text) << "the text itself waits";
    }
}

// Each row's properties are spliced into the text of a form holding one edit. The shown text must
// already be what SetValue writes. Example: bounds -9..-5 with 1 decimal turn the default 0 into
// -5, shown as "-0.5"; bounds 5..9 give "5".
TEST(EditNumStreaming, ReadEditsShowTheTextOfTheirValue) {
    UseHeadless();
    const struct {
        const char* properties;
        const char16_t* text;
        int value;
    } cases[] = {
        {"", u"0", 0},
        {"Decimal = 2", u"0.00", 0},
        {"DisplayZero = False", u"", 0},
        {"Minimum = 5\n    Maximum = 9", u"5", 5},
        {"Minimum = -9\n    Maximum = -5\n    Decimal = 1", u"-0.5", -5},
        {"Decimal = 3\n    Value = 1234", u"1.234", 1234},
        {"Maximum = 9\n    Value = 7", u"7", 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.properties);
        TForm form(nullptr);
        int changes = 0;
        ReadComponent(form, std::string("object Host: TForm\n  object Amount: TZREditNum\n    ") + c.properties +
                                "\n  end\nend\n");
        auto* e = dynamic_cast<TZREditNum*>(form.FindComponent("Amount"));
        ASSERT_NE(e, nullptr);
        // Attached after the read, so only the SetValue below could be counted.
        e->OnChange = TNotifyEvent([&](TObject*) { ++changes; });
        EXPECT_EQ(e->Text(), c.text);
        EXPECT_EQ(e->GetValue(), c.value);
        EXPECT_EQ(e->Font().Color(), clWindowText);
        // What the edit shows is what SetValue writes for its value.
        e->SetValue(e->GetValue());
        // No change is counted, because the text SetValue writes is identical to the text already
        // shown.
        EXPECT_EQ(changes, 0);
    }
}

TEST(EditNumStreaming, BoundsDecimalsAndValueComeBack) {
    UseHeadless();
    TForm form(nullptr);
    form.SetName("Host");
    auto* edit = new TZREditNum(&form);
    edit->SetName("Amount");
    edit->SetParent(&form);
    edit->SetMinimum(-50000);
    edit->SetMaximum(-100);
    edit->SetDecimal(2);
    edit->SetDisplayZero(false);
    edit->SetValue(-1234);
    const std::string text = WriteComponent(form);
    auto copy = ReadNewComponent(text);
    auto* e = dynamic_cast<TZREditNum*>(copy->FindComponent("Amount"));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->GetValue(), -1234);
    EXPECT_EQ(e->Decimal(), 2);
    EXPECT_EQ(e->Minimum(), -50000);
    EXPECT_FALSE(e->DisplayZero());
    // Writing the copy must give the same text, so every written property, Maximum and DisplayZero
    // among them, survives the round trip.
    EXPECT_EQ(WriteComponent(*copy), text);
}

}  // namespace
