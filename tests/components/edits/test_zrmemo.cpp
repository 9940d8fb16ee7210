// The library memo: its line operations, the line limit on Enter and the cut on exit, the limit
// held at 1 or more, colours, binding key and form file; and the plain text edit beside it.
#include <gtest/gtest.h>

#include <memory>

#include "components/edits/Zreditalpha.h"
#include "components/edits/Zrmemo.h"
#include "framework/controls/clipboard.h"
#include "framework/core/streaming.h"
#include "framework/core/strings.h"
#include "tests/support/kit.h"

using namespace korvane;

namespace {

class ZRMemo : public ::testing::Test {
protected:
    void SetUp() override {
        UseHeadless();
        form = std::make_unique<TForm>(nullptr);
        form->SetClientSize(300, 160);
        other = new TWideEdit(form.get());
        other->SetParent(form.get());
        other->SetBounds(10, 120, 100, 21);
        memo = new TZRMemo(form.get());
        memo->SetParent(form.get());
        memo->SetBounds(10, 10, 200, 90);
        form->Show();
        memo->SetFocus();
    }
    // On failure the form's back buffer is saved under "zrmemo", so the painted state can be
    // examined after the run.
    void TearDown() override { SaveFrameIfFailed(form->BackBuffer(), "zrmemo"); }

    // Sets the text and puts the caret after its last character, so typed keys and Enter append;
    // for "one" the caret goes to 3.
    void Start(const WideString& text) {
        memo->SetText(text);
        memo->SetSelStart(static_cast<int>(text.size()));
    }

    // The memo and the edit are made with the form as owner, and the fixture deletes only the
    // form.
    std::unique_ptr<TForm> form;
    TWideEdit* other = nullptr;
    TZRMemo* memo = nullptr;
};

// A memo with no owner, checked for its constructor defaults: a limit of two lines, word wrap on,
// no scroll bars and no length limit.
TEST_F(ZRMemo, ConstructorValues) {
    TZRMemo fresh(nullptr);
    EXPECT_EQ(fresh.MaxLine(), 2);
    EXPECT_TRUE(fresh.WordWrap());
    EXPECT_EQ(fresh.ScrollBars(), ssNone);
    EXPECT_EQ(fresh.MaxLength(), 0);
    EXPECT_TRUE(fresh.Ctl3D());
    EXPECT_FALSE(fresh.ParentCtl3D());
    EXPECT_FALSE(fresh.ParentFont());
    EXPECT_EQ(fresh.Font().Name(), "Microsoft Sans Serif");
    EXPECT_EQ(fresh.Font().Height(), -11);
    EXPECT_EQ(fresh.DBIndex(), "");
    EXPECT_TRUE(fresh.TabStop());
}

TEST(ZRMemoLines, CountGetAndCut) {
    // Each case gives a text, its expected line count and its lines. The static helpers are
    // checked with no form, so no focus or key handling is involved.
    const struct {
        const char16_t* text;
        int count;
        std::vector<WideString> lines;
    } cases[] = {
        {u"", 0, {}},
        {u"one", 1, {u"one"}},
        {u"one\r\ntwo", 2, {u"one", u"two"}},
        {u"one\r\n", 2, {u"one", u""}},  // a final break ends with an empty line
        {u"\r\n\r\n", 3, {u"", u"", u""}},
        {u"a\nb\rc", 1, {u"a\nb\rc"}},  // only the pair breaks a line
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TZRMemo::CountLines(c.text), c.count) << WideToUtf8(c.text);
        // Lines are numbered from 1, so line n is expected to be lines[n - 1].
        for (int n = 1; n <= c.count; ++n) EXPECT_EQ(TZRMemo::GetLine(c.text, n), c.lines[n - 1]) << n;
        // Number 0 and one past the last line both give an empty string, as does every line of the
        // empty text.
        EXPECT_EQ(TZRMemo::GetLine(c.text, 0), u"");
        EXPECT_EQ(TZRMemo::GetLine(c.text, c.count + 1), u"");
    }
    // ZRcut keeps the first n characters. "abcdef" cut to 3 gives "abc", a length above the text's
    // leaves it whole, and a negative length gives "".
    EXPECT_EQ(TZRMemo::ZRcut(u"abcdef", 3), u"abc");
    EXPECT_EQ(TZRMemo::ZRcut(u"ab", 5), u"ab");
    EXPECT_EQ(TZRMemo::ZRcut(u"ab", -1), u"");
}

// The default MaxLine is 2. Enter is refused once the text already counts that many lines: "one"
// has 1 line, so Enter is taken, and "one\r\n" counts 2, so later Enters are refused.
TEST_F(ZRMemo, EnterIsRefusedOnceTheTextHasMaxLineLines) {
    Start(u"one");
    PressKey(*form, VK_RETURN);
    EXPECT_EQ(memo->Text(), u"one\r\n");
    PressKey(*form, VK_RETURN);
    EXPECT_EQ(memo->Text(), u"one\r\n") << "two lines: the second Enter is refused";
    PressKey(*form, VK_RETURN, {ssCtrl});
    EXPECT_EQ(memo->Text(), u"one\r\n") << "Ctrl+Enter too";
    TypeText(*form, u"two");
    EXPECT_EQ(memo->Text(), u"one\r\ntwo");
    // The caret's place does not matter.
    memo->SetSelStart(1);
    // The caret stands inside "one", but the count covers the whole text, so this Enter is refused
    // as well.
    PressKey(*form, VK_RETURN);
    EXPECT_EQ(memo->Text(), u"one\r\ntwo");
}

// The limit is 1. The empty text counts 0 lines, so one Enter is taken and gives "\r\n", which
// counts 2. The cut on exit keeps only the first line, which is empty.
TEST_F(ZRMemo, EmptyMemoWithOneLineTakesOneEnterAndIsCutBackOnExit) {
    memo->SetMaxLine(1);
    Start(u"");
    PressKey(*form, VK_RETURN);
    EXPECT_EQ(memo->Text(), u"\r\n");
    PressKey(*form, VK_RETURN);
    EXPECT_EQ(memo->Text(), u"\r\n");
    other->SetFocus();
    EXPECT_EQ(memo->Text(), u"");
}

// Pasting is not held to MaxLine. The clipboard text holds a lone LF, yet the text read back has a
// CR LF pair in its place, so five lines count.
TEST_F(ZRMemo, PastedSurplusLinesStayWhileEditingAndGoOnExit) {
    memo->SetMaxLine(3);
    Start(u"");
    WideClipboard().SetAsWideText(u"a\r\nb\nc\r\nd\r\ne");
    PressKey(*form, 'V', {ssCtrl});
    EXPECT_EQ(TZRMemo::CountLines(memo->Text()), 5);
    WideString seenOnExit;
    // Whatever the memo holds when OnExit runs is recorded. The expectations below show that the
    // cut to three lines comes after this handler.
    memo->OnExit = TNotifyEvent([&](TObject*) { seenOnExit = memo->Text(); });
    other->SetFocus();
    EXPECT_EQ(seenOnExit, u"a\r\nb\r\nc\r\nd\r\ne") << "OnExit sees the text as typed";
    // With MaxLine 3 the first three lines stay and the break after the third goes with the rest.
    EXPECT_EQ(memo->Text(), u"a\r\nb\r\nc");
}

TEST_F(ZRMemo, MaxLineIsHeldAtOneOrMore) {
    // The lowest int is written as -2147483647 - 1 because the literal 2147483648 does not fit in
    // an int.
    for (int bad : {0, -3, -2147483647 - 1}) {
        memo->SetMaxLine(bad);
        EXPECT_EQ(memo->MaxLine(), 1) << bad;
    }
    memo->SetFocus();
    // Three lines with MaxLine held at 1: leaving the memo keeps only "keep".
    Start(u"keep\r\nthese\r\nlines");
    other->SetFocus();
    EXPECT_EQ(memo->Text(), u"keep") << "the first line stays; nothing is cleared";
}

// A font colour set to red is replaced by clWindowText at each change of Enabled, both ways. The
// background is clBtnFace while disabled and clWindow while enabled.
TEST_F(ZRMemo, BackgroundAndFontColourFollowEnabled) {
    memo->Font().SetColor(clRed);
    memo->SetEnabled(false);
    EXPECT_EQ(memo->Color(), clBtnFace);
    EXPECT_EQ(memo->Font().Color(), clWindowText);
    memo->Font().SetColor(clRed);
    memo->SetEnabled(true);
    EXPECT_EQ(memo->Color(), clWindow);
    EXPECT_EQ(memo->Font().Color(), clWindowText);
    const std::uint32_t face = ColorToRGB(clBtnFace);
    memo->SetEnabled(false);
    // The memo lies at (10, 10) and measures 200 by 90, so (110, 55) is its middle. That pixel
    // must be the disabled background colour in the rendered frame.
    EXPECT_EQ(RGBAt(Frame(*form), 10 + 100, 10 + 45), face) << "drawn with it";
}

TEST_F(ZRMemo, BindingKeyOfAtMost32Characters) {
    // The recorder keeps every message box shown while it lives, so the rejection below can be
    // counted and its text read.
    MessageBoxRecorder boxes;
    memo->SetDBIndex(std::string(32, 'k'));
    EXPECT_EQ(memo->DBIndex(), std::string(32, 'k'));
    // A 33-character key is refused. The earlier 32-character key stays, and exactly one message
    // box is raised.
    memo->SetDBIndex(std::string(33, 'x'));
    EXPECT_EQ(memo->DBIndex(), std::string(32, 'k'));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, u"setdbindex : value not permit");
}

// The form is written as form-file text and read into a new form. The memo's text and settings
// must survive, and writing the copy must give the same text again.
TEST(ZRMemoStreaming, SettingsAndTextComeBack) {
    UseHeadless();
    TForm form(nullptr);
    form.SetName("Host");
    auto* memo = new TZRMemo(&form);
    memo->SetName("Remarks");
    memo->SetParent(&form);
    memo->SetText(u"first\r\nsecond");
    memo->SetMaxLine(5);
    memo->SetDBIndex("Remarks.Text");
    memo->SetScrollBars(ssVertical);
    const std::string text = WriteComponent(form);
    // WordWrap is still at its default, so its name must not appear in the written text.
    EXPECT_EQ(text.find("WordWrap"), std::string::npos) << "defaults are not written";
    auto copy = ReadNewComponent(text);
    auto* m = dynamic_cast<TZRMemo*>(copy->FindComponent("Remarks"));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->Text(), u"first\r\nsecond");
    EXPECT_EQ(m->MaxLine(), 5);
    EXPECT_EQ(m->DBIndex(), "Remarks.Text");
    EXPECT_EQ(m->ScrollBars(), ssVertical);
    EXPECT_EQ(WriteComponent(*copy), text);
}

// A plain text edit: default width 180 and no length limit until one is set.
TEST(ZREditAlpha, FreeTextUpToMaxLength) {
    UseHeadless();
    TForm form(nullptr);
    form.SetName("Host");
    auto* edit = new TZREditAlpha(&form);
    edit->SetName("Name");
    edit->SetParent(&form);
    EXPECT_EQ(edit->Width(), 180);
    EXPECT_EQ(edit->MaxLength(), 0);
    form.Show();
    edit->SetFocus();
    edit->SetMaxLength(6);
    TypeText(form, u"Gr\u00FC\u00DFe, world");
    EXPECT_EQ(edit->Text(), u"Gr\u00FC\u00DFe,");
    // Increment on a text edit is expected to leave the text unchanged.
    edit->Increment(1);
    EXPECT_EQ(edit->Text(), u"Gr\u00FC\u00DFe,") << "a text takes no step";
    const std::string text = WriteComponent(form);
    auto copy = ReadNewComponent(text);
    auto* e = dynamic_cast<TZREditAlpha*>(copy->FindComponent("Name"));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Text(), edit->Text());
    // The length limit is written to the form file and read back.
    EXPECT_EQ(e->MaxLength(), 6);
}

}  // namespace
