// The date edit under the three short date formats dd/MM/yyyy, M/d/yyyy and yyyy-MM-dd: slot
// order, texts both ways, typing with the caret stepping over separators, Backspace, the red
// colour of impossible dates and of years before 1900, leap years, clearing on exit, stepping,
// read-only, and the defined results past 31/12/9999.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <ostream>
#include <string>

#include "components/edits/Zreditdate.h"
#include "framework/controls/clipboard.h"
#include "framework/core/dates.h"
#include "framework/core/streaming.h"
#include "framework/core/strings.h"
#include "framework/platform/system.h"
#include "tests/support/kit.h"

using namespace korvane;

namespace {

// slots gives the 1-based place of the day, month and year in the text. For M/d/yyyy it is
// {2,1,3}: the month comes first and the day second.
struct Locale {
    const char16_t* format;
    char16_t separator;
    TZREditDate::TSlotOrder slots;  // day, month, year
    const char16_t* christmas2015;  // the text of day 42363
    const char16_t* zeros;
    const char16_t* typed;          // the digits a user types for 25 December 2015, left to right
};

const Locale kLocales[] = {
    {u"dd/MM/yyyy", u'/', {1, 2, 3}, u"25/12/2015", u"00/00/0000", u"25122015"},
    {u"M/d/yyyy", u'/', {2, 1, 3}, u"12/25/2015", u"00/00/0000", u"12252015"},
    {u"yyyy-MM-dd", u'-', {3, 2, 1}, u"2015-12-25", u"0000-00-00", u"20151225"},
};

// Lets gtest print a failing parameter as its format string.
void PrintTo(const Locale& l, std::ostream* os) { *os << WideToUtf8(l.format); }

// The date with its fields put in a locale's order, for texts the tables need.
WideString Text(const Locale& l, int day, int month, int year) {
    // `two` writes the last two decimal digits. `four` writes a year as two pairs, so 2015 becomes
    // "20" + "15".
    auto two = [](int v) { return WideString(1, u'0' + v / 10 % 10) + WideString(1, u'0' + v % 10); };
    auto four = [&](int v) { return two(v / 100) + two(v % 100); };
    WideString slot[3];
    // Each field goes into the place its slot number names, so the same day, month and year give
    // each locale's own order.
    slot[l.slots[0] - 1] = two(day);
    slot[l.slots[1] - 1] = two(month);
    slot[l.slots[2] - 1] = four(year);
    const WideString sep(1, l.separator);
    return slot[0] + sep + slot[1] + sep + slot[2];
}

class EditDate : public ::testing::TestWithParam<Locale> {
protected:
    // The format settings are changed before the editor is made, so it is built under the locale
    // being tested. TearDown puts the saved settings back so other tests are not affected.
    void SetUp() override {
        UseHeadless();
        saved = FormatSettings();
        TFormatSettings settings = saved;
        settings.ShortDateFormat = GetParam().format;
        settings.DateSeparator = GetParam().separator;
        SetFormatSettings(settings);
        form = std::make_unique<TForm>(nullptr);
        form->SetClientSize(300, 80);
        // A second edit holds the focus, so that Enter moves the focus into the date edit and
        // focusing `other` leaves it.
        other = new TWideEdit(form.get());
        other->SetParent(form.get());
        other->SetBounds(10, 40, 100, 21);
        edit = new TZREditDate(form.get());
        edit->SetParent(form.get());
        edit->SetBounds(10, 10, 100, 21);
        edit->OnChange = TNotifyEvent([this](TObject*) { ++changes; });
        form->Show();
        other->SetFocus();
    }
    void TearDown() override {
        SaveFrameIfFailed(form->BackBuffer(), "editdate");
        SetFormatSettings(saved);
    }
    // Enter focuses the editor, places the caret, and resets `changes` so that only the test's own
    // keys are counted. ASSERT_TRUE here ends only this helper, not the test.
    void Enter(int caret = 0) {
        edit->SetFocus();
        ASSERT_TRUE(edit->Focused());
        edit->SetSelStart(caret);
        changes = 0;
    }
    const Locale& L() const { return GetParam(); }

    TFormatSettings saved;
    std::unique_ptr<TForm> form;
    TWideEdit* other = nullptr;
    TZREditDate* edit = nullptr;
    int changes = 0;
};

// Text holds at most 10 characters, two separators included. Zero and negative values show as
// empty text.
TEST_P(EditDate, SlotOrderAndTextsBothWays) {
    EXPECT_EQ(edit->SlotOrder(), L().slots);
    EXPECT_EQ(edit->Text(), u"");
    EXPECT_EQ(edit->MaxLength(), 10);
    EXPECT_EQ(edit->Width(), 100);
    EXPECT_FALSE(edit->AutoSelect());
    edit->SetValue(42363);
    EXPECT_EQ(edit->Text(), L().christmas2015);
    EXPECT_EQ(edit->GetValue(), 42363);
    const int days[] = {2, 61, 36585, 42429, kMaxDayNumber};
    for (int day : days) {
        int y, m, d;
        DecodeDate(day, y, m, d);
        edit->SetValue(day);
        EXPECT_EQ(edit->Text(), Text(L(), d, m, y));
        EXPECT_EQ(edit->GetValue(), day);
    }
    edit->SetValue(0);
    EXPECT_EQ(edit->Text(), u"");
    edit->SetValue(-5);
    EXPECT_EQ(edit->Text(), u"");
}

// Entering an empty editor fills it with zeros.
TEST_P(EditDate, TypingFillsTheZerosWithTheCaretSteppingOverSeparators) {
    Enter();
    EXPECT_EQ(edit->Text(), L().zeros);
    EXPECT_EQ(edit->SelStart(), 0);
    EXPECT_EQ(edit->Font().Color(), clRed) << "year 0 is no date";
    const WideString zeros = L().zeros;
    int caret = 0;
    for (char16_t digit : WideString(L().typed)) {
        TypeText(*form, WideString(1, digit));
        // The caret stops before the next digit place, or at the end.
        ++caret;
        // For example, under dd/MM/yyyy, typing "2" then "5" moves the caret to 2, which is the
        // '/', so it steps on to 3.
        if (caret < 10 && zeros[caret] == L().separator) ++caret;
        EXPECT_EQ(edit->SelStart(), caret) << "after " << char(digit);
    }
    EXPECT_EQ(edit->Text(), L().christmas2015);
    EXPECT_EQ(edit->Font().Color(), clWindowText);
    EXPECT_EQ(edit->GetValue(), 42363);
    // A digit that writes what stands there already changes nothing.
    const WideString typed = L().typed;
    // Typing 0 over a 0 is no change. Each locale's typed string has 8 digits and one 0, so 7
    // changes are expected.
    EXPECT_EQ(changes, static_cast<int>(typed.size() - std::count(typed.begin(), typed.end(), u'0')));
    TypeText(*form, u"9");
    EXPECT_EQ(edit->Text(), L().christmas2015) << "at the end nothing is left to overwrite";
}

TEST_P(EditDate, ImpossibleDatesAndYearsBefore1900AreRedAndClearedOnExit) {
    // The rows cover the leap-year rule (2016 and 2000 have 29 February, 2015 and 1900 do not),
    // 30-day months, month 13, day 0, the first date 01/01/1900, the last date 31/12/9999, and the
    // day before the first date.
    const struct {
        int day, month, year;
        bool valid;
    } cases[] = {
        {29, 2, 2016, true},  {29, 2, 2015, false}, {29, 2, 2000, true}, {29, 2, 1900, false},
        {31, 4, 2016, false}, {30, 4, 2016, true},  {1, 13, 2016, false}, {0, 1, 2016, false},
        {1, 1, 1900, true},   {31, 12, 1899, false}, {31, 12, 9999, true},
    };
    for (const auto& c : cases) {
        Enter();
        const WideString text = Text(L(), c.day, c.month, c.year);
        edit->SetText(text);
        EXPECT_EQ(edit->Font().Color(), c.valid ? clWindowText : clRed) << WideToUtf8(text);
        bool valid = false;
        int expected = 0;
        if (c.valid) {
            ASSERT_TRUE(TryEncodeDate(c.year, c.month, c.day, expected));
        }
        // An impossible date reads as 0 and reports valid false; a possible one reads as its day
        // number and reports valid true.
        EXPECT_EQ(edit->DoGetValue(valid), expected);
        EXPECT_EQ(valid, c.valid);
        WideString seenOnExit;
        // The handler is set anew in each pass and records the text as it stands while the editor
        // is being left.
        edit->OnExit = TNotifyEvent([&](TObject*) { seenOnExit = edit->Text(); });
        other->SetFocus();
        EXPECT_EQ(seenOnExit, text) << "OnExit sees the text as typed";
        // On exit, an invalid text is cleared and a valid one is kept, and the font is black again
        // either way.
        EXPECT_EQ(edit->Text(), c.valid ? text : WideString());
        EXPECT_EQ(edit->Font().Color(), clWindowText);
    }
}

// A text too short to hold every field reads as 0 but is still reported as valid, so it is not
// coloured red.
TEST_P(EditDate, ShortTextReadsAsNoDateButIsNotAnError) {
    Enter();
    edit->SetText(u"25/12");
    bool valid = false;
    EXPECT_EQ(edit->DoGetValue(valid), 0);
    EXPECT_TRUE(valid);
    EXPECT_EQ(edit->Font().Color(), clWindowText);
}

// Under dd/MM/yyyy, 25/12/2015 has its first separator at index 2. Backspace from caret 3 writes 0
// at index 1, giving 20/12/2015, and leaves the caret at 1.
TEST_P(EditDate, BackspaceWritesZeroAndStepsBackOverSeparators) {
    edit->SetValue(42363);
    Enter();
    const WideString text = L().christmas2015;
    const std::size_t firstSep = text.find(L().separator);
    edit->SetSelStart(static_cast<int>(firstSep) + 1);  // right after the first separator
    PressKey(*form, VK_BACK);
    WideString expected = text;
    expected[firstSep - 1] = u'0';
    EXPECT_EQ(edit->Text(), expected);
    EXPECT_EQ(edit->SelStart(), static_cast<int>(firstSep) - 1);
    edit->SetSelStart(0);
    PressKey(*form, VK_BACK);
    EXPECT_EQ(edit->Text(), expected) << "at the start nothing happens";
}

TEST_P(EditDate, ArrowsStepOverSeparatorsAndEveryOtherKeyIsDead) {
    edit->SetValue(42363);
    Enter();
    const WideString text = edit->Text();
    // From every caret place the right arrow stops before the next digit, or at the end.
    for (int caret = 0; caret < 10; ++caret) {
        edit->SetSelStart(caret);
        PressKey(*form, VK_RIGHT);
        int to = caret + 1;
        if (to < 10 && text[to] == L().separator) ++to;
        EXPECT_EQ(edit->SelStart(), to) << "right from " << caret;
    }
    // The clipboard holds a date, so a paste that got through would change the text; Ctrl+V and
    // Shift+Insert must not.
    WideClipboard().SetAsWideText(u"01/01/2001");
    edit->SetSelStart(4);
    for (auto [key, shift] : {std::pair<unsigned short, TShiftState>{VK_DELETE, {}}, {VK_HOME, {}}, {VK_END, {}},
                              {VK_UP, {}}, {'V', {ssCtrl}}, {'X', {ssCtrl}}, {VK_INSERT, {ssShift}}}) {
        PressKey(*form, key, shift);
        EXPECT_EQ(edit->Text(), text) << key;
        EXPECT_EQ(edit->SelStart(), 4) << key;
    }
    // Characters that are not digits, the separators among them, are dropped.
    TypeText(*form, u"-+/ab");
    EXPECT_EQ(edit->Text(), text);
    EXPECT_EQ(changes, 0);
}

TEST_P(EditDate, ReadOnlyDoesNotChangeByKeys) {
    edit->SetValue(42363);
    edit->SetReadOnly(true);
    Enter(1);
    TypeText(*form, u"7");
    PressKey(*form, VK_BACK);
    EXPECT_EQ(edit->Text(), L().christmas2015);
    EXPECT_EQ(changes, 0);
    // Read-only blocks the keys that change the text, but the right arrow still moves the caret
    // past place 1.
    PressKey(*form, VK_RIGHT);
    EXPECT_GT(edit->SelStart(), 1) << "the arrows still move";
}

TEST_P(EditDate, DigitOverASeparatorLeavesTheDateValid) {
    // The fields are read from fixed places that skip the separators' places.
    edit->SetValue(42363);
    Enter();
    // This is the place of the first separator in the locale's text; a digit is typed over it.
    const int sep = static_cast<int>(WideString(L().christmas2015).find(L().separator));
    edit->SetSelStart(sep);
    TypeText(*form, u"7");
    WideString typed = L().christmas2015;
    typed[sep] = u'7';
    EXPECT_EQ(edit->Text(), typed);
    EXPECT_EQ(edit->GetValue(), 42363);
    EXPECT_EQ(edit->Font().Color(), clWindowText);
    other->SetFocus();
    EXPECT_EQ(edit->Text(), L().christmas2015) << "rewritten with its separator on exit";
}

// Each row sets a day number, steps it by delta, and checks the value and the text. Day 1 is never
// shown: 4 - 3 = 1 becomes 0. Extreme deltas such as INT_MIN and INT_MAX stop at 0 and at
// kMaxDayNumber. A value past the last date steps as if it started from kMaxDayNumber.
TEST_P(EditDate, IncrementStepsByDaysBetweenNoDateAndTheLastOne) {
    // No date (0) sits just before 01/01/1900 (day 2); 31/12/1899 (day 1) is never shown.
    const struct {
        int from, delta, to;
    } cases[] = {
        {0, 1, 2},        {0, 7, 8},         {0, -1, 0},      {0, INT_MIN, 0}, {2, -1, 0},
        {2, 1, 3},        {4, -2, 2},        {4, -3, 0},      {4, -5, 0},      {42363, 7, 42370},
        {42363, -42361, 2}, {42363, INT_MIN, 0}, {0, INT_MAX, kMaxDayNumber},
        {kMaxDayNumber, 1, kMaxDayNumber}, {kMaxDayNumber, -1, kMaxDayNumber - 1},
        // Past 31/12/9999: from the last date ten characters hold.
        {kMaxDayNumber + 1000, -1, kMaxDayNumber - 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " + " << c.delta);
        edit->SetValue(c.from);
        edit->Increment(c.delta);
        EXPECT_EQ(edit->GetValue(), c.to);
        bool valid = false;
        EXPECT_EQ(edit->DoGetValue(valid), c.to);
        EXPECT_TRUE(valid);
        if (c.to == 0) {
            EXPECT_EQ(edit->Text(), u"");
        } else {
            int year, month, day;
            DecodeDate(c.to, year, month, day);
            EXPECT_EQ(edit->Text(), Text(L(), day, month, year));
        }
    }
    // Step by step from no date, as the up-down steps it, and back again.
    edit->SetValue(0);
    // From no date, +1 gives 01/01/1900, +1 gives 02/01/1900, and three steps of -1 go back to
    // 01/01/1900, then to empty, then stay empty.
    const WideString seen[] = {Text(L(), 1, 1, 1900), Text(L(), 2, 1, 1900), Text(L(), 1, 1, 1900), u"", u""};
    const int deltas[] = {1, 1, -1, -1, -1};
    for (int i = 0; i < 5; ++i) {
        edit->Increment(deltas[i]);
        EXPECT_EQ(edit->Text(), seen[i]) << "step " << i;
    }
    // A date that is not real counts as no date.
    edit->SetText(Text(L(), 31, 4, 2015));
    // 31 April is not a date, so it counts as 0, and +1 gives day 2, which is 01/01/1900.
    edit->Increment(1);
    EXPECT_EQ(edit->Text(), Text(L(), 1, 1, 1900));
}

// The tests are named by field order rather than by index, so a failure names its locale.
INSTANTIATE_TEST_SUITE_P(ShortDateFormats, EditDate, ::testing::ValuesIn(kLocales), [](const auto& info) {
    return std::string(info.index == 0 ? "DayMonthYear" : info.index == 1 ? "MonthDayYear" : "YearMonthDay");
});

// Fields missing from the format go after the ones it has, in day, month, year order. For "yyyy"
// the year is first, then day and month. For "MM/yy" the order is month, year, day. An empty
// format gives {1,2,3}.
TEST(EditDateSlots, FormatsWithoutAFieldPutItAfterTheOthers) {
    using S = TZREditDate::TSlotOrder;
    EXPECT_EQ(TZREditDate::SlotOrderOf(u"d.M.yy"), (S{1, 2, 3}));
    EXPECT_EQ(TZREditDate::SlotOrderOf(u"MMM d, yyyy"), (S{2, 1, 3}));
    EXPECT_EQ(TZREditDate::SlotOrderOf(u"yyyy"), (S{2, 3, 1}));
    EXPECT_EQ(TZREditDate::SlotOrderOf(u"MM/yy"), (S{3, 1, 2}));
    EXPECT_EQ(TZREditDate::SlotOrderOf(u""), (S{1, 2, 3}));
}

// The value is read back from the written form, and writing the copy again must give exactly the
// same text.
TEST(EditDateStreaming, ValueComesBackFromAFormFile) {
    UseHeadless();
    TForm form(nullptr);
    form.SetName("Host");
    auto* edit = new TZREditDate(&form);
    edit->SetName("Born");
    edit->SetParent(&form);
    edit->SetValue(42363);
    const std::string text = WriteComponent(form);
    auto copy = ReadNewComponent(text);
    auto* e = dynamic_cast<TZREditDate*>(copy->FindComponent("Born"));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->GetValue(), 42363);
    EXPECT_EQ(WriteComponent(*copy), text);
}

}  // namespace
