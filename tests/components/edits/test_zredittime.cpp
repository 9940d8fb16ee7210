// The time edit: overwrite typing through the real key dispatch, caret stepping, sign keys,
// read-only, reformatting on focus changes with OnChange held back, template changes, streaming.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "components/edits/Zredittime.h"
#include "framework/controls/clipboard.h"
#include "framework/core/streaming.h"
#include "framework/core/strings.h"
#include "tests/support/kit.h"

using namespace korvane;

namespace {

// Drives a TZREditTime on a headless form through real key presses, checking its text, caret,
// value and OnChange count. The fixture makes a plain wide edit first and the time edit second. It
// counts OnChange calls and checks that the sender is the time edit. Value64 carries microseconds
// and Value carries milliseconds. The template sets the shown layout, and a leading + or - gives a
// sign position. kTwelveSpaces is the unfocused text of zero under the default twelve-character
// template.
const WideString kTwelveSpaces(12, u' ');

class EditTime : public ::testing::Test {
protected:
    void SetUp() override {
        UseHeadless();
        form = std::make_unique<TForm>(nullptr);
        form->SetClientSize(300, 80);
        // First in the tab order, so the time edit starts without the focus.
        other = new TWideEdit(form.get());
        other->SetParent(form.get());
        other->SetBounds(10, 40, 100, 21);
        edit = new TZREditTime(form.get());
        edit->SetParent(form.get());
        edit->SetBounds(10, 10, 120, 21);
        edit->OnChange = TNotifyEvent([this](TObject* sender) {
            EXPECT_EQ(sender, edit);
            ++changes;
        });
        form->Show();
    }
    void TearDown() override { SaveFrameIfFailed(form->BackBuffer(), "edittime"); }

    // Focuses the edit showing `text` (set unfocused through Value64) with the caret at `caret`.
    void Enter(std::int64_t value, int caret = 0) {
        // Set while unfocused, so the focusing below is what rewrites the text into its focused
        // form.
        edit->SetValue64(value);
        edit->SetFocus();
        ASSERT_TRUE(edit->Focused());
        edit->SetSelStart(caret);
        // Zeroed after the caret is placed, so the entry itself is not counted.
        changes = 0;
    }

    std::unique_ptr<TForm> form;
    TWideEdit* other = nullptr;
    TZREditTime* edit = nullptr;
    int changes = 0;
};

TEST_F(EditTime, ConstructorValues) {
    TZREditTime fresh(nullptr);
    EXPECT_EQ(fresh.TimeFormat(), "HHMMSSdcm");
    // 12 is the length of "00h00:00.000", the default template's layout.
    EXPECT_EQ(fresh.MaxLength(), 12);
    EXPECT_EQ(fresh.Text(), u"");
    EXPECT_FALSE(fresh.AutoSelect());
    EXPECT_EQ(fresh.Width(), 120);
    EXPECT_EQ(fresh.Font().Name(), "Courier");
    EXPECT_EQ(fresh.Font().Height(), -11);
    EXPECT_EQ(fresh.GetValue64(), 0);
}

TEST_F(EditTime, FocusReformatsWithoutFiringOnChange) {
    edit->SetValue64(0);
    EXPECT_EQ(edit->Text(), kTwelveSpaces);
    changes = 0;
    WideString seenOnEnter;
    edit->OnEnter = TNotifyEvent([&](TObject*) {
        seenOnEnter = edit->Text();
        // SetValue takes milliseconds, so 2000 shows as 2 seconds.
        edit->SetValue(2000);  // what the handler does to the text fires no OnChange either
    });
    edit->SetFocus();
    // Before OnEnter runs, the blank text has already been rewritten into full digits.
    EXPECT_EQ(seenOnEnter, u"00h00:00.000");
    EXPECT_EQ(edit->Text(), u"00h00:02.000");
    EXPECT_EQ(edit->SelStart(), 0);
    edit->SetValue(0);
    EXPECT_EQ(changes, 1) << "OnChange is attached again after the entry";
    EXPECT_EQ(edit->Text(), u"00h00:00.000");

    changes = 0;
    other->SetFocus();
    EXPECT_EQ(edit->Text(), kTwelveSpaces);
    EXPECT_EQ(changes, 0);
    edit->SetValue(1);
    EXPECT_EQ(changes, 1) << "OnChange is attached again after the exit";
    // Unfocused, 1 millisecond is shown with the zero fields blanked instead of as "00h00:00.001".
    EXPECT_EQ(edit->Text(), u"       0.001");
}

TEST_F(EditTime, DigitsOverwriteAndStepOverSeparators) {
    Enter(0);
    TypeText(*form, u"123");
    // The 2 fills position 1 and the caret jumps over the 'h' at 2, so the 3 fills position 3; one
    // OnChange fires per digit.
    EXPECT_EQ(edit->Text(), u"12h30:00.000");
    EXPECT_EQ(edit->SelStart(), 4);
    EXPECT_EQ(changes, 3);
    TypeText(*form, u"45678901");
    EXPECT_EQ(edit->Text(), u"12h34:56.789");
    EXPECT_EQ(edit->SelStart(), 12);
    TypeText(*form, u"5");  // at the end: nothing left to overwrite
    EXPECT_EQ(edit->Text(), u"12h34:56.789");
    EXPECT_EQ(edit->SelStart(), 12);
    // 12h34:56.789 is 12*3600 + 34*60 + 56 = 45296 seconds plus 0.789, which is 45296789000
    // microseconds.
    EXPECT_EQ(edit->GetValue64(), 45'296'789'000);
}

TEST_F(EditTime, BackspaceWritesZeroAndStepsBack) {
    // 45000000000 microseconds is 45000 seconds, which is 12.5 hours.
    Enter(45'000'000'000, 3);  // 12h30:00.000, caret right after the separator
    ASSERT_EQ(edit->Text(), u"12h30:00.000");
    PressKey(*form, VK_BACK);
    // The backspace writes a zero into the digit before the 'h', at position 1, and leaves the
    // caret there.
    EXPECT_EQ(edit->Text(), u"10h30:00.000");
    EXPECT_EQ(edit->SelStart(), 1);
    PressKey(*form, VK_BACK);
    EXPECT_EQ(edit->Text(), u"00h30:00.000");
    EXPECT_EQ(edit->SelStart(), 0);
    PressKey(*form, VK_BACK);  // at the start: nothing
    EXPECT_EQ(edit->Text(), u"00h30:00.000");
    EXPECT_EQ(changes, 2);
}

// In "+12h30:00.000", moving right from 2 skips the 'h' at 3, and moving from 5 skips the ':' at
// 6. The sign at 0 is a stop in both directions, and the caret stays at 13, the end.
TEST_F(EditTime, ArrowsStepOverSeparatorsButStopAtSigns) {
    edit->SetTimeFormat("+HHMMSSdcm");
    Enter(45'000'000'000);
    ASSERT_EQ(edit->Text(), u"+12h30:00.000");
    const struct {
        unsigned short key;
        int from, to;
    } steps[] = {
        {VK_RIGHT, 0, 1}, {VK_RIGHT, 1, 2}, {VK_RIGHT, 2, 4}, {VK_RIGHT, 4, 5}, {VK_RIGHT, 5, 7},
        {VK_RIGHT, 11, 12}, {VK_RIGHT, 12, 13}, {VK_RIGHT, 13, 13},
        {VK_LEFT, 4, 2}, {VK_LEFT, 2, 1}, {VK_LEFT, 1, 0}, {VK_LEFT, 0, 0}, {VK_LEFT, 7, 5}, {VK_LEFT, 13, 12},
    };
    for (const auto& s : steps) {
        edit->SetSelStart(s.from);
        PressKey(*form, s.key);
        EXPECT_EQ(edit->SelStart(), s.to) << (s.key == VK_RIGHT ? "right" : "left") << " from " << s.from;
    }
    EXPECT_EQ(changes, 0);
}

TEST_F(EditTime, ArrowsFromTheDescribedCaret) {
    Enter(45'000'000'000, 1);
    PressKey(*form, VK_RIGHT);
    // Position 2 is the 'h', so one step right from 1 lands on 3, and one step left from 3 lands
    // back on 1.
    EXPECT_EQ(edit->SelStart(), 3);
    PressKey(*form, VK_LEFT);
    EXPECT_EQ(edit->SelStart(), 1);
}

TEST_F(EditTime, EveryOtherKeyIsDead) {
    // The clipboard holds a full time, so any paste that got through would show in the text.
    WideClipboard().SetAsWideText(u"99h99:99.999");
    Enter(45'000'000'000, 4);
    const std::pair<unsigned short, TShiftState> keys[] = {
        {VK_DELETE, {}}, {VK_HOME, {}}, {VK_END, {}}, {VK_UP, {}}, {VK_DOWN, {}}, {'A', {}}, {VK_SPACE, {}},
        {'V', {ssCtrl}}, {'X', {ssCtrl}}, {'A', {ssCtrl}}, {VK_INSERT, {ssShift}}, {VK_DELETE, {ssShift}},
    };
    for (auto [key, shift] : keys) {
        PressKey(*form, key, shift);
        EXPECT_EQ(edit->Text(), u"12h30:00.000") << key;
        EXPECT_EQ(edit->SelStart(), 4) << key;
        EXPECT_EQ(edit->SelLength(), 0) << key;
    }
    TypeText(*form, u"-+.,:x");
    EXPECT_EQ(edit->Text(), u"12h30:00.000");
    EXPECT_EQ(changes, 0);
}

TEST_F(EditTime, SignKeysOnlyWithPlusTemplate) {
    // 3456000 microseconds is 3.456 seconds.
    Enter(3'456'000, 5);
    TypeText(*form, u"-");
    EXPECT_EQ(edit->Text(), u"00h00:03.456") << "no sign position without a leading +";

    edit->SetTimeFormat("+SSdcm");
    EXPECT_EQ(edit->Text(), u"+03.456");
    edit->SetSelStart(4);
    changes = 0;
    TypeText(*form, u"-");
    // The sign key rewrites position 0 from anywhere and leaves the caret on the first digit, at
    // 1.
    EXPECT_EQ(edit->Text(), u"-03.456");
    EXPECT_EQ(edit->SelStart(), 1);
    EXPECT_EQ(edit->GetValue64(), -3'456'000);
    TypeText(*form, u"+");
    EXPECT_EQ(edit->Text(), u"+03.456");
    EXPECT_EQ(edit->GetValue64(), 3'456'000);
    EXPECT_EQ(changes, 2);
    // The digit after the sign is reached by stepping over it.
    edit->SetSelStart(0);
    TypeText(*form, u"7");
    // From 0, the typed digit lands past the sign, on position 1.
    EXPECT_EQ(edit->Text(), u"+73.456");
}

TEST_F(EditTime, ReadOnlyIgnoresEditingButArrowsMove) {
    edit->SetTimeFormat("+HHMMSSdcm");
    edit->SetReadOnly(true);
    Enter(45'000'000'000, 4);
    // The digit, the sign and the backspace below are all ignored while read-only, but the arrows
    // still move the caret.
    TypeText(*form, u"9-");
    PressKey(*form, VK_BACK);
    EXPECT_EQ(edit->Text(), u"+12h30:00.000");
    EXPECT_EQ(edit->SelStart(), 4);
    PressKey(*form, VK_RIGHT);
    EXPECT_EQ(edit->SelStart(), 5);
    PressKey(*form, VK_LEFT);
    EXPECT_EQ(edit->SelStart(), 4);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(edit->Color(), clWindow);
}

TEST_F(EditTime, TemplateChangeKeepsTheValueToTheNewPrecision) {
    // 3723456789 microseconds is 1h 02m 03.456789s; the default template shows only milliseconds.
    edit->SetValue64(3'723'456'789);
    EXPECT_EQ(edit->Text(), u" 1h02:03.456");
    edit->SetTimeFormat("HHMMSS");
    EXPECT_EQ(edit->MaxLength(), 8);
    EXPECT_EQ(edit->Text(), u" 1h02:03");
    // The seconds-only template drops the fraction, and reading back loses it for good.
    EXPECT_EQ(edit->GetValue64(), 3'723'000'000);
    edit->SetTimeFormat("HHMMSSdcmxxx");
    EXPECT_EQ(edit->MaxLength(), 15);
    // The microseconds now shown are zeros, since the fraction was lost under the previous
    // template.
    EXPECT_EQ(edit->Text(), u" 1h02:03.000000");
}

TEST_F(EditTime, ValueIsMillisecondsValue64Microseconds) {
    edit->SetFocus();
    edit->SetValue(1500);
    EXPECT_EQ(edit->GetValue64(), 1'500'000);
    EXPECT_EQ(edit->Text(), u"00h00:01.500");
    edit->SetValue64(-2'999'999);
    // Without a sign position, the text " 0h00:02.999" reads back positive, and the milliseconds
    // are truncated from 2.999999 to 2.999.
    EXPECT_EQ(edit->GetValue(), 2'999) << "no + in the template: the text reads back positive";
    edit->SetTimeFormat("+HHMMSSdcmxxx");
    edit->SetValue64(-2'999'999);
    // -2999.999 milliseconds truncates toward zero to -2999.
    EXPECT_EQ(edit->GetValue(), -2'999);
    EXPECT_EQ(edit->GetValue64(), -2'999'999);
}

TEST_F(EditTime, LeadingMinusTemplateReadsEveryValueNegative) {
    edit->SetTimeFormat("-SSdcm");
    edit->SetValue64(3'500'000);
    EXPECT_EQ(edit->Text(), u"- 3.500");
    // The fixed '-' in the template makes every reading negative, even though a positive value was
    // set.
    EXPECT_EQ(edit->GetValue64(), -3'500'000);
}

TEST_F(EditTime, EmptyTemplateReadsZeroAndLeavesTheText) {
    edit->SetValue64(1'000'000);
    edit->SetTimeFormat("");
    EXPECT_EQ(edit->GetValue64(), 0);
    EXPECT_EQ(edit->MaxLength(), 0);
    const WideString before = edit->Text();
    edit->SetValue64(5'000'000);
    // With an empty template, SetValue64 leaves the text as it was, and the typing, backspace and
    // arrow below change nothing either.
    EXPECT_EQ(edit->Text(), before);
    edit->SetFocus();
    TypeText(*form, u"12");
    PressKey(*form, VK_BACK);
    PressKey(*form, VK_RIGHT);
    EXPECT_EQ(edit->Text(), before);
}

TEST_F(EditTime, ShorterTextAfterPasteReadsRightAlignedAndIsRewrittenOnExit) {
    Enter(0);
    edit->SelectAll();
    WideClipboard().SetAsWideText(u"5.25");
    edit->PasteFromClipboard();
    // Pasting goes around the overwrite typing, so the text becomes 4 characters long.
    EXPECT_EQ(edit->Text(), u"5.25");
    TypeText(*form, u"9");  // the caret stands past the end: nothing is replaced there
    EXPECT_EQ(edit->Text(), u"5.25");
    // Aligned to the end of the 12-character layout, "5.25" puts '5' on the point, '.' on the
    // tenths, and '2' and '5' on the hundredths and thousandths: 0.025 seconds.
    EXPECT_EQ(edit->GetValue64(), 25'000) << "right-aligned: 2 and 5 are the hundredths and thousandths";
    other->SetFocus();
    EXPECT_EQ(edit->Text(), u"       0.025");
}

TEST_F(EditTime, IncrementChangesNothing) {
    Enter(45'000'000'000);
    edit->Increment(1);
    edit->Increment(-5);
    EXPECT_EQ(edit->Text(), u"12h30:00.000");
    EXPECT_EQ(changes, 0);
}

TEST(EditTimeStreaming, RoundTripKeepsMicrosecondsAndRegisters) {
    UseHeadless();
    // After registration, the class must appear on its palette page.
    Zredittime::Register();
    auto page = PaletteClasses("Korvane");
    EXPECT_NE(std::find(page.begin(), page.end(), &TZREditTime::StaticClass()), page.end());

    TForm form(nullptr);
    form.SetName("Host");
    auto* edit = new TZREditTime(&form);
    edit->SetName("Lap");
    edit->SetParent(&form);
    edit->SetTimeFormat("+HHMMSSdcmxxx");
    edit->SetValue64(-1'000'001);
    edit->SetDBIndex("Lap.Time");
    const std::string text = WriteComponent(form);
    // Ctl3D is written even though this test never sets it.
    EXPECT_NE(text.find("Ctl3D = True"), std::string::npos) << text;
    auto copy = ReadNewComponent(text);
    auto* e = dynamic_cast<TZREditTime*>(copy->FindComponent("Lap"));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->TimeFormat(), "+HHMMSSdcmxxx");
    // The microsecond template keeps -1000001 exactly through writing and reading.
    EXPECT_EQ(e->GetValue64(), -1'000'001);
    EXPECT_EQ(e->DBIndex(), "Lap.Time");
    EXPECT_EQ(WriteComponent(*copy), text);
}

}  // namespace
