// The Unicode memo: CR LF lines, keys across lines, word wrap (rows that are not lines), the
// lines view, limits, Enter and Tab, the mouse, scrolling, the layout an edit redoes for its own
// lines only, and drawing. The memo uses a fixed-pitch font, so that columns are pixels / width.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>

#include "framework/controls/clipboard.h"
#include "framework/core/streaming.h"
#include "framework/core/strings.h"
#include "framework/widgets/edits.h"
#include "framework/widgets/memo.h"
#include "framework/widgets/stdctrls.h"
#include "framework/widgets/style.h"
#include "tests/support/kit.h"

using namespace korvane;

namespace {

// The memo stands at (X0, Y0) in the form with size W x H; RowOrigin and the pixel tests add X0
// and Y0 to memo coordinates, so they hold only for the memo made at X0.
constexpr int X0 = 10, Y0 = 10, W = 200, H = 120;

class Memo : public ::testing::Test {
protected:
    void SetUp() override {
        UseHeadless();
        form = std::make_unique<TForm>(nullptr);
        // 2 * W + 40 leaves room for a second memo at X0 + W + 10 (220 to 420), and H + 60 leaves
        // room for the edit at Y0 + H + 10 (140 to 161).
        form->SetClientSize(2 * W + 40, H + 60);
        memo = Make(X0);
        // Counts every OnChange; Start clears it, so each test counts only the changes its own
        // keys and calls make.
        memo->OnChange = TNotifyEvent([this](TObject*) { ++changes; });
        other = new TWideEdit(form.get());
        other->SetParent(form.get());
        other->SetBounds(X0, Y0 + H + 10, 100, 21);
        form->Show();
        memo->SetFocus();
        // The font is fixed-pitch, so the width of "x" is every character's width; tests turn
        // columns into pixels as column * cw.
        TCanvas c;
        c.Font().Assign(memo->Font());
        cw = c.TextWidth(WideString(u"x"));
        lh = memo->LineHeight();
    }
    void TearDown() override { SaveFrameIfFailed(form->BackBuffer(), "memo"); }

    // Each memo gets the same font and size, so two memos given the same text must lay it out
    // alike.
    TWideMemo* Make(int x) {
        auto* m = new TWideMemo(form.get());
        m->SetParent(form.get());
        m->Font().SetName("Courier");
        m->Font().SetHeight(-13);
        m->SetBounds(x, Y0, W, H);
        return m;
    }
    // SetText comes before the reset of `changes`, so loading the text is not counted as a user
    // change.
    void Start(const WideString& text, int caret) {
        memo->SetText(text);
        memo->SetSelStart(caret);
        changes = 0;
    }
    // Where the text of row `row` (counted from the top shown) starts, in form coordinates.
    TPoint RowOrigin(TWideCustomMemo& m, int row) const {
        // ClientArea is in the memo's own coordinates: it adds the border, and the margins add the
        // space before the text. Rows count from the top row shown, not from the first line.
        const TRect area = m.ClientArea();
        return {X0 + area.Left + TWideCustomMemo::kMarginX, Y0 + area.Top + TWideCustomMemo::kMarginY + row * lh};
    }
    void Mouse(TDisplayEvent::Kind kind, int x, int y, TShiftState shift = {}) {
        TDisplayEvent e;
        e.window = form->Window()->Id();
        e.kind = kind;
        e.x = x;
        e.y = y;
        e.shift = shift;
        // Posted as a raw display event and pumped at once, so the memo has handled it before the
        // next line of the test runs.
        UseHeadless().Post(e);
        Pump();
    }
    // A press and release in the middle of character `column` of shown row `row`.
    void ClickCell(int column, int row, TShiftState shift = {}) {
        const TPoint o = RowOrigin(*memo, row);
        // One pixel into the character's cell, nearer its left edge, so the caret lands before
        // that character: column 2 gives o.X + 2 * cw + 1.
        Mouse(TDisplayEvent::MouseDown, o.X + column * cw + 1, o.Y + lh / 2, shift);
        Mouse(TDisplayEvent::MouseUp, o.X + column * cw + 1, o.Y + lh / 2, shift);
    }

    std::unique_ptr<TForm> form;
    TWideMemo* memo = nullptr;
    TWideEdit* other = nullptr;
    int changes = 0;
    int cw = 0, lh = 0;
};

TEST_F(Memo, EnterInsertsCrLfAndEveryOtherBreakBecomesCrLf) {
    Start(u"", 0);
    TypeText(*form, u"ab");
    PressKey(*form, VK_RETURN);
    TypeText(*form, u"c");
    EXPECT_EQ(memo->Text(), u"ab\r\nc");
    // One change for each of the four keystrokes: a, b, Enter and c.
    EXPECT_EQ(changes, 4);

    WideClipboard().SetAsWideText(u"x\ny\rz\r\nw");
    PressKey(*form, 'V', {ssCtrl});
    EXPECT_EQ(memo->Text(), u"ab\r\ncx\r\ny\r\nz\r\nw");
    // "\n\r" is two breaks, LF then CR, so it gives an empty line between 3 and 4.
    memo->SetText(u"1\n2\r3\n\r4");
    EXPECT_EQ(memo->Text(), u"1\r\n2\r\n3\r\n\r\n4");
    memo->SelectAll();
    memo->SetSelText(u"p\nq");
    EXPECT_EQ(memo->Text(), u"p\r\nq");
}

TEST_F(Memo, CaretStepsOverALineBreakAsOneCharacter) {
    const struct {
        int caret;
        unsigned short key;
        const char16_t* after;
        int caretAfter;
    } cases[] = {
        {2, VK_RIGHT, u"ab\r\ncd", 4}, {4, VK_LEFT, u"ab\r\ncd", 2},
        {2, VK_DELETE, u"abcd", 2},    {4, VK_BACK, u"abcd", 2},
    };
    for (const auto& c : cases) {
        // In "ab\r\ncd" offset 2 is before the CR and offset 4 after the LF, so one Right, Left,
        // Delete or Backspace crosses or removes both characters.
        Start(u"ab\r\ncd", c.caret);
        PressKey(*form, c.key);
        EXPECT_EQ(memo->Text(), c.after) << c.key << " from " << c.caret;
        EXPECT_EQ(memo->SelStart(), c.caretAfter) << c.key << " from " << c.caret;
    }
    // Between CR and LF is no place: the caret goes before the CR.
    Start(u"ab\r\ncd", 3);
    EXPECT_EQ(memo->SelStart(), 2);
    // From offset 2, a length of 1 would end between CR and LF, so it collapses to 0; a length of
    // 2 takes the whole break.
    memo->SetSelLength(1);
    EXPECT_EQ(memo->SelLength(), 0) << "a selection ends before a break or after it";
    memo->SetSelLength(2);
    EXPECT_EQ(memo->SelText(), u"\r\n");
}

TEST_F(Memo, KeysMoveTheCaretAcrossLinesKeepingTheColumn) {
    memo->SetWordWrap(false);
    const WideString text = u"alpha\r\nbe\r\ngamma ray\r\n\r\nlast";
    //                        0      7   11          22  24
    const struct {
        int caret;
        unsigned short key;
        TShiftState shift;
        int selStart, selLength;
    } cases[] = {
        {3, VK_DOWN, {}, 9, 0},   // "be" is shorter: its end
        {14, VK_UP, {}, 9, 0},    // column 3 of "gamma ray" up to "be": its end
        {0, VK_END, {}, 5, 0},    {9, VK_HOME, {}, 7, 0},
        {9, VK_HOME, {ssCtrl}, 0, 0}, {9, VK_END, {ssCtrl}, 28, 0},
        {3, VK_DOWN, {ssShift}, 3, 6}, {11, VK_UP, {ssShift}, 7, 4},
        {24, VK_UP, {}, 22, 0},   // the empty line
        {22, VK_DOWN, {}, 24, 0},
        {11, VK_RIGHT, {ssCtrl}, 17, 0}, {17, VK_LEFT, {ssCtrl}, 11, 0},  // by words
        {9, VK_RIGHT, {ssCtrl}, 11, 0},  // at a line's end: the next line
    };
    for (const auto& c : cases) {
        Start(text, c.caret);
        PressKey(*form, c.key, c.shift);
        EXPECT_EQ(memo->SelStart(), c.selStart) << c.key << " from " << c.caret;
        EXPECT_EQ(memo->SelLength(), c.selLength) << c.key << " from " << c.caret;
    }
    // Two downs in a row keep the first column, through the short line.
    Start(text, 3);
    PressKey(*form, VK_DOWN);
    PressKey(*form, VK_DOWN);
    EXPECT_EQ(memo->SelStart(), 14);
    EXPECT_EQ(memo->CaretPos(), (TPoint{3, 2}));
    // Caret moves and selections do not change the text, so no OnChange is counted.
    EXPECT_EQ(changes, 0);
}

TEST_F(Memo, PageKeysMoveTheViewAndTheCaretByAPage) {
    WideString text;
    for (int i = 0; i < 40; ++i) text += u"line " + IntToWide(i) + u"\r\n";
    Start(text, 0);
    // Only whole rows count: for example, 100 pixels below the margin with lh 15 give a page of 6,
    // and each page key then moves 5 rows, keeping one row of the old page in view.
    const int page = (memo->ClientArea().Height() - TWideCustomMemo::kMarginY) / lh;
    ASSERT_GE(page, 3);
    PressKey(*form, VK_NEXT);
    EXPECT_EQ(memo->CaretPos().Y, page - 1);
    EXPECT_EQ(memo->TopRow(), page - 1);
    PressKey(*form, VK_NEXT, {ssShift});
    EXPECT_EQ(memo->CaretPos().Y, 2 * (page - 1));
    EXPECT_GT(memo->SelLength(), 0);
    // Page Up without Shift moves the caret back one page and drops the selection Shift+Page Down
    // made.
    PressKey(*form, VK_PRIOR);
    EXPECT_EQ(memo->CaretPos().Y, page - 1);
    EXPECT_EQ(memo->SelLength(), 0);
}

TEST_F(Memo, WordWrapMakesRowsThatAreNotLines) {
    // Characters a row can hold: client width less both margins and one pixel, over cw.
    const int fit = (memo->ClientArea().Width() - 2 * TWideCustomMemo::kMarginX - 1) / cw;
    ASSERT_GE(fit, 12);
    // Words of four letters: a row holds as many whole words with their blanks as fit.
    const int wordsPerRow = (fit + 1) / 5;
    WideString text;
    for (int i = 0; i < 3 * wordsPerRow; ++i) text += WideString(4, static_cast<char16_t>(u'a' + i % 26)) + u" ";
    // Dropping the trailing blank ends the text with a word, so it fills exactly three rows.
    text.pop_back();
    Start(text, 0);
    EXPECT_EQ(memo->Lines().Count(), 1);
    EXPECT_EQ(memo->RowCount(), 3);
    // End stays on the row; the caret stands after the row's last blank, on that row.
    PressKey(*form, VK_END);
    EXPECT_EQ(memo->SelStart(), 5 * wordsPerRow);
    PressKey(*form, VK_HOME);
    EXPECT_EQ(memo->SelStart(), 0);
    PressKey(*form, VK_DOWN);
    // End on row 0 and Down from offset 0 both give offset 5 * wordsPerRow; the first keeps the
    // caret at the end of row 0, the second puts it at the start of row 1.
    EXPECT_EQ(memo->SelStart(), 5 * wordsPerRow);
    PressKey(*form, VK_END, {ssCtrl});
    EXPECT_EQ(memo->CaretPos(), (TPoint{static_cast<int>(text.size()), 0}));
    // A word longer than a row breaks where the row ends.
    Start(WideString(fit * 2 + 3, u'w'), 0);
    EXPECT_EQ(memo->RowCount(), 3);
    memo->SetWordWrap(false);
    EXPECT_EQ(memo->RowCount(), 1);
}

TEST_F(Memo, LinesViewReadsAndChangesTheText) {
    const struct {
        const char16_t* text;
        std::vector<WideString> lines;
    } cases[] = {
        {u"", {}},
        {u"one", {u"one"}},
        {u"one\r\n", {u"one"}},
        {u"one\r\n\r\n", {u"one", u""}},
        {u"\r\n", {u""}},
        {u"a\r\nb", {u"a", u"b"}},
    };
    for (const auto& c : cases) {
        memo->SetText(c.text);
        TWideStrings& lines = memo->Lines();
        ASSERT_EQ(lines.Count(), static_cast<int>(c.lines.size())) << "text of " << std::u16string(c.text).size();
        for (int i = 0; i < lines.Count(); ++i) EXPECT_EQ(lines.Strings(i), c.lines[i]);
    }
    memo->Clear();
    TWideStrings& lines = memo->Lines();
    lines.Add(u"first");
    lines.Add(u"third");
    lines.Insert(1, u"second");
    EXPECT_EQ(memo->Text(), u"first\r\nsecond\r\nthird\r\n");
    lines.SetStrings(2, u"3rd");
    lines.Delete(0);
    EXPECT_EQ(memo->Text(), u"second\r\n3rd\r\n");
    memo->SetText(u"x\r\ny");
    // Deleting the last line takes the break before it too, leaving "x"; Add then writes a CR LF
    // after each line.
    lines.Delete(1);
    EXPECT_EQ(memo->Text(), u"x");
    lines.Add(u"z");
    EXPECT_EQ(memo->Text(), u"x\r\nz\r\n");
    // Only two lines exist, so index 2 is out of range and throws.
    EXPECT_THROW(lines.Strings(2), Exception);
    EXPECT_EQ(lines.Text(), u"x\r\nz\r\n");
}

TEST_F(Memo, MaxLengthNeverSplitsALineBreakAndReadOnlyRefusesChanges) {
    memo->SetMaxLength(5);
    Start(u"abcd", 4);
    // At MaxLength 5, "abcd" has room for one character, and a CR LF needs two, so Enter inserts
    // nothing.
    PressKey(*form, VK_RETURN);
    EXPECT_EQ(memo->Text(), u"abcd") << "a break needs two characters of room";
    WideClipboard().SetAsWideText(u"x\r\ny");
    Start(u"abc", 3);
    PressKey(*form, 'V', {ssCtrl});
    // Pasting into "abc" leaves room for two: "x" fits, and the break after it would need two
    // more, so the paste stops before it.
    EXPECT_EQ(memo->Text(), u"abcx") << "the paste is cut before the break";

    memo->SetMaxLength(0);
    memo->SetReadOnly(true);
    Start(u"fixed\r\ntext", 2);
    WideClipboard().SetAsWideText(u"new");
    TypeText(*form, u"x");
    for (unsigned short key : {VK_RETURN, VK_BACK, VK_DELETE}) PressKey(*form, key);
    PressKey(*form, 'V', {ssCtrl});
    // Shift+Down from offset 2 selects up to column 2 of "text" (offset 9), so "xed\r\nte"; the
    // cut is refused, but the copy after it works.
    PressKey(*form, VK_DOWN, {ssShift});
    PressKey(*form, 'X', {ssCtrl});
    EXPECT_EQ(memo->Text(), u"fixed\r\ntext");
    PressKey(*form, 'C', {ssCtrl});
    EXPECT_EQ(WideClipboard().AsWideText(), u"xed\r\nte");
    EXPECT_EQ(changes, 0);
}

TEST_F(Memo, EnterAndTabAreTheMemosOnlyWhenItWantsThem) {
    auto* button = new TButton(form.get());
    button->SetParent(form.get());
    button->SetBounds(X0 + 120, Y0 + H + 10, 75, 25);
    button->SetDefault(true);
    int clicks = 0;
    button->OnClick = TNotifyEvent([&](TObject*) { ++clicks; });
    memo->SetFocus();
    Start(u"ab", 2);
    // WantReturns is left at its default here, so Enter breaks the line and the default button is
    // not clicked.
    PressKey(*form, VK_RETURN);
    EXPECT_EQ(memo->Text(), u"ab\r\n");
    EXPECT_EQ(clicks, 0);

    memo->SetWantReturns(false);
    Start(u"ab", 2);
    PressKey(*form, VK_RETURN);
    EXPECT_EQ(memo->Text(), u"ab");
    EXPECT_EQ(clicks, 1) << "Enter went to the default button";
    PressKey(*form, VK_RETURN, {ssCtrl});
    EXPECT_EQ(memo->Text(), u"ab\r\n") << "Ctrl+Enter breaks the line";

    PressKey(*form, VK_TAB);
    // Either control may be next in the tab order; the test only checks that focus left the memo.
    EXPECT_TRUE(other->Focused() || button->Focused()) << "Tab moves the focus";
    memo->SetFocus();
    memo->SetWantTabs(true);
    Start(u"ab", 1);
    PressKey(*form, VK_TAB);
    EXPECT_TRUE(memo->Focused());
    EXPECT_EQ(memo->Text(), u"a\tb");
}

TEST_F(Memo, MousePlacesTheCaretDragsASelectionAndDoubleClicksAWord) {
    memo->SetWordWrap(false);
    Start(u"alpha beta\r\ngamma\r\ndelta epsilon", 0);
    other->SetFocus();
    // The memo has no focus before the click, and a click both focuses it and places the caret.
    ClickCell(2, 1);
    EXPECT_TRUE(memo->Focused());
    EXPECT_EQ(memo->CaretPos(), (TPoint{2, 1}));
    ClickCell(20, 0);
    EXPECT_EQ(memo->CaretPos(), (TPoint{10, 0})) << "past a line's end: its end";
    // The text has three lines, so shown row 6 is below them and the caret goes to the last line,
    // column 1.
    ClickCell(1, 6);
    EXPECT_EQ(memo->CaretPos(), (TPoint{1, 2})) << "below the last row: the last row";

    const TPoint a = RowOrigin(*memo, 0), b = RowOrigin(*memo, 2);
    // Pressed at column 6 of "alpha beta" and released at column 3 of "delta epsilon", the
    // selection runs from "beta" to "del" over two breaks.
    Mouse(TDisplayEvent::MouseDown, a.X + 6 * cw + 1, a.Y + 2);
    Mouse(TDisplayEvent::MouseMove, b.X + 3 * cw + 1, b.Y + 2);
    Mouse(TDisplayEvent::MouseUp, b.X + 3 * cw + 1, b.Y + 2);
    EXPECT_EQ(memo->SelText(), u"beta\r\ngamma\r\ndel");
    ClickCell(8, 2, {ssShift});
    EXPECT_EQ(memo->SelText(), u"beta\r\ngamma\r\ndelta ep") << "Shift+click extends";

    Mouse(TDisplayEvent::MouseDown, b.X + 8 * cw + 1, b.Y + 2);
    Mouse(TDisplayEvent::MouseUp, b.X + 8 * cw + 1, b.Y + 2);
    // Column 8 of "delta epsilon" is inside "epsilon"; the second press carries ssDouble, so it
    // selects that word whole.
    Mouse(TDisplayEvent::MouseDown, b.X + 8 * cw + 1, b.Y + 2, {ssDouble});
    Mouse(TDisplayEvent::MouseUp, b.X + 8 * cw + 1, b.Y + 2);
    EXPECT_EQ(memo->SelText(), u"epsilon");
}

TEST_F(Memo, VerticalBarScrollsTheRowsAndFollowsTheCaret) {
    memo->SetScrollBars(ssVertical);
    // The border takes 4 pixels across both sides, and the vertical bar takes its width from the
    // client area.
    EXPECT_EQ(memo->ClientArea().Width(), W - 4 - CurrentStyle().ScrollBarWidth());
    WideString text;
    for (int i = 0; i < 30; ++i) text += u"row " + IntToWide(i) + (i < 29 ? u"\r\n" : u"");
    Start(text, 0);
    const int page = (memo->ClientArea().Height() - TWideCustomMemo::kMarginY) / lh;
    // Thirty lines with no trailing break make rows 0 to 29, so the bar's Max is 29.
    EXPECT_EQ(memo->VertScrollBar().Max(), 29);
    EXPECT_EQ(memo->VertScrollBar().PageSize(), page);
    PressKey(*form, VK_END, {ssCtrl});
    EXPECT_EQ(memo->TopRow(), 30 - page);
    // One notch scrolls up by kWheelLines rows; typing then scrolls back until the caret's row is
    // in view again.
    WheelAt(*form, X0 + 20, Y0 + 20, 1);
    EXPECT_EQ(memo->TopRow(), 30 - page - TScrollBarPart::kWheelLines);
    TypeText(*form, u"z");
    EXPECT_EQ(memo->TopRow(), 30 - page) << "typing brings the caret back into view";
    // A click on the bar's up arrow scrolls a row and leaves the caret.
    const TRect up = memo->VertScrollBar().ZoneRect(szLineUp);
    // ZoneRect is in memo coordinates, so the memo's place in the form is added before clicking.
    ClickAt(*form, X0 + up.Left + 2, Y0 + up.Top + 2);
    EXPECT_EQ(memo->TopRow(), 30 - page - 1);
    EXPECT_EQ(memo->SelStart(), static_cast<int>(memo->Text().size()));

    memo->SetScrollBars(ssNone);
    // Two notches scroll 2 * kWheelLines rows further up, even with no bar shown.
    WheelAt(*form, X0 + 20, Y0 + 20, 2);
    EXPECT_EQ(memo->TopRow(), 30 - page - 1 - 2 * TScrollBarPart::kWheelLines) << "the wheel works without a bar";
}

TEST_F(Memo, HorizontalScrollingWithoutWordWrap) {
    memo->SetWordWrap(false);
    memo->SetScrollBars(ssBoth);
    Start(WideString(60, u'm') + u"\r\nshort", 0);
    EXPECT_TRUE(memo->HorzScrollBar().CanScroll());
    PressKey(*form, VK_END);
    const int visible = memo->ClientArea().Width() - 2 * TWideCustomMemo::kMarginX;
    // The caret at x = 60 * cw needs its own pixel column inside the view: with cw 8 and a visible
    // width of 180, the position is 480 - 180 + 1 = 301.
    EXPECT_EQ(memo->HorzScrollBar().Position(), 60 * cw - visible + 1) << "the caret at the right edge";
    PressKey(*form, VK_DOWN);
    // "short" has five characters, so the caret takes column 5, and the view scrolls left only
    // until that column is at its left edge.
    EXPECT_EQ(memo->CaretPos(), (TPoint{5, 1}));
    EXPECT_EQ(memo->HorzScrollBar().Position(), 5 * cw) << "back left as far as the caret needs";
    memo->SetWordWrap(true);
    // With word wrap no row is wider than the view, so there is nothing to scroll across.
    EXPECT_FALSE(memo->HorzScrollBar().CanScroll());
}

// Every edit lays out only the lines it touches; the result must be what laying out the whole
// text gives: the same rows, drawn the same.
TEST_F(Memo, EditedLayoutEqualsAFreshOne) {
    auto* fresh = Make(X0 + W + 10);
    memo->SetScrollBars(ssVertical);
    fresh->SetScrollBars(ssVertical);
    Start(u"Some words to wrap around the memo's edge, and more of them after that.\r\nA second line.", 0);
    // A fixed seed makes the same 150 edits on every run, so a failing step can be repeated.
    std::mt19937 random(7);
    const WideString pieces[] = {u"x", u"word ", u" ", u"\r", u"long-wordwithoutanyblanks ", u"\t", u"\u00E9\u00E8"};
    for (int step = 0; step < 150; ++step) {
        // size() + 1 lets the caret fall at the very end of the text.
        memo->SetSelStart(static_cast<int>(random() % (memo->Text().size() + 1)));
        switch (random() % 5) {
            case 0: PressKey(*form, VK_BACK); break;
            case 1: PressKey(*form, VK_DELETE); break;
            case 2: PressKey(*form, VK_RETURN); break;
            default: {
                // A selection of 0 to 3 characters is replaced by the paste; pieces include a lone
                // CR, a tab, accented letters and a word longer than a row.
                memo->SetSelLength(static_cast<int>(random() % 4));
                WideClipboard().SetAsWideText(pieces[random() % std::size(pieces)]);
                PressKey(*form, 'V', {ssCtrl});
            }
        }
        // The second memo lays out the whole text from scratch; its row count must match the
        // edited memo's after every step.
        fresh->SetText(memo->Text());
        ASSERT_EQ(fresh->RowCount(), memo->RowCount()) << "step " << step;
    }
    // With the focus elsewhere, neither memo draws a caret or a focused selection, so only the
    // text and the scroll place can make pixels differ.
    other->SetFocus();
    fresh->VertScrollBar().SetPosition(memo->TopRow());
    fresh->Invalidate();
    const TBitmap& frame = Frame(*form);
    int differing = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) differing += frame.Pixel(X0 + x, Y0 + y) != frame.Pixel(X0 + W + 10 + x, Y0 + y);
    EXPECT_EQ(differing, 0);
}

// --- drawing --------------------------------------------------------------------------------

class MemoPixels : public Memo {
protected:
    // Text ink in these tests: each of red, green and blue below 100.
    static bool Dark(std::uint32_t c) { return GetRValue(c) < 100 && GetGValue(c) < 100 && GetBValue(c) < 100; }
    // Pixels in a band of the given colour test, between form x1 and x2 and rows of shown row `row`.
    int CountIn(int row, int x1, int x2, const std::function<bool(std::uint32_t)>& test) {
        // A new frame is drawn on each call, so counts follow the memo's state at that moment.
        const TBitmap& f = Frame(*form);
        const int top = RowOrigin(*memo, row).Y;
        int n = 0;
        for (int y = top; y < top + lh; ++y)
            for (int x = x1; x < x2; ++x) n += test(RGBAt(f, x, y));
        return n;
    }
};

TEST_F(MemoPixels, RowsStandOneLineHeightApart) {
    memo->SetWordWrap(false);
    // Rows 0 and 2 carry "MMMM" and row 1 is empty, so dark pixels on rows 0 and 2, and none on
    // row 1, show that rows stand lh apart.
    Start(u"MMMM\r\n\r\nMMMM", 0);
    other->SetFocus();
    const int x = RowOrigin(*memo, 0).X;
    EXPECT_GT(CountIn(0, x, x + 4 * cw, Dark), 20);
    EXPECT_EQ(CountIn(1, x, x + 4 * cw, Dark), 0) << "the empty line";
    EXPECT_GT(CountIn(2, x, x + 4 * cw, Dark), 20);
    // Starts one pixel past the fourth M, so no ink may appear right of the text.
    EXPECT_EQ(CountIn(0, x + 4 * cw + 1, x + 10 * cw, Dark), 0);
}

TEST_F(MemoPixels, SelectionHighlightsAcrossRowsWhileFocused) {
    Start(u"abcdef\r\nghijkl", 3);
    // From column 3, Shift+Down selects "def", the break and "ghi", ending at offset 11.
    PressKey(*form, VK_DOWN, {ssShift});
    const std::uint32_t highlight = ColorToRGB(clHighlight);
    const auto isHighlight = [&](std::uint32_t c) { return c == highlight; };
    const int x = RowOrigin(*memo, 0).X;
    EXPECT_EQ(CountIn(0, x, x + 3 * cw, isHighlight), 0);
    // More than half the area of three character cells must be highlighted, which leaves room for
    // edge pixels drawn in other colours.
    EXPECT_GT(CountIn(0, x + 3 * cw, x + 6 * cw, isHighlight), 3 * cw * lh / 2);
    EXPECT_GT(CountIn(1, x, x + 3 * cw, isHighlight), 3 * cw * lh / 2);
    EXPECT_EQ(CountIn(1, x + 3 * cw + 1, x + 6 * cw, isHighlight), 0);
    other->SetFocus();
    EXPECT_EQ(CountIn(0, x, x + 6 * cw, isHighlight) + CountIn(1, x, x + 6 * cw, isHighlight), 0);
}

TEST_F(MemoPixels, SunkenBorderAndGreyTextWhenDisabled) {
    Start(u"MMMM", 0);
    other->SetFocus();
    const TBitmap& f = Frame(*form);
    // The sunken border is drawn as two shades on the left (X0 and X0 + 1) and a light one on the
    // right edge.
    EXPECT_EQ(RGBAt(f, X0, Y0 + H / 2), ColorToRGB(clBtnShadow));
    EXPECT_EQ(RGBAt(f, X0 + 1, Y0 + H / 2), ColorToRGB(cl3DDkShadow));
    EXPECT_EQ(RGBAt(f, X0 + W - 1, Y0 + H / 2), ColorToRGB(clBtnHighlight));
    const int x = RowOrigin(*memo, 0).X;
    EXPECT_GT(CountIn(0, x, x + 4 * cw, Dark), 20);
    memo->SetEnabled(false);
    // Grey ink on the face colour, as the library's memos: text there, none of it darker than
    // clGrayText, and no window colour left.
    const std::uint32_t face = ColorToRGB(clBtnFace), gray = ColorToRGB(clGrayText);
    EXPECT_GT(CountIn(0, x, x + 4 * cw, [&](std::uint32_t c) { return c != face; }), 20);
    // "No darker than clGrayText" is judged by the red channel alone, for every pixel that is not
    // the face colour.
    EXPECT_EQ(CountIn(0, x, x + 4 * cw, [&](std::uint32_t c) { return c != face && GetRValue(c) < GetRValue(gray); }),
              0);
    EXPECT_EQ(CountIn(0, x, x + 4 * cw, [&](std::uint32_t c) { return c == ColorToRGB(clWindow); }), 0);
}

TEST_F(MemoPixels, CaretStandsOnTheRowItsAffinityNames) {
    // After End on a wrapped row the caret is drawn at that row's end, not at the next row's start.
    const int fit = (memo->ClientArea().Width() - 2 * TWideCustomMemo::kMarginX - 1) / cw;
    // fit - 1 letters and a blank fill row 0 exactly, so the five b's wrap to row 1 and the text
    // has two rows.
    Start(WideString(fit - 1, u'a') + u" " + WideString(5, u'b'), 0);
    ASSERT_EQ(memo->RowCount(), 2);
    PressKey(*form, VK_END);
    const auto caretColumns = [&](int row) {
        // Kept as its own copy, so the focused frame can be compared with the unfocused one drawn
        // after it; pixels that differ along the row's middle are the caret.
        const TBitmap focused = Frame(*form);
        other->SetFocus();
        const TBitmap& unfocused = Frame(*form);
        const int top = RowOrigin(*memo, row).Y;
        std::vector<int> xs;
        for (int x = X0; x < X0 + W; ++x)
            if (focused.Pixel(x, top + lh / 2) != unfocused.Pixel(x, top + lh / 2)) xs.push_back(x);
        memo->SetFocus();
        return xs;
    };
    // After End the caret sits at offset fit, the same offset as row 1's start, yet it is drawn
    // one pixel wide at row 0's right end.
    EXPECT_EQ(caretColumns(0), std::vector<int>{RowOrigin(*memo, 0).X + fit * cw});
    EXPECT_TRUE(caretColumns(1).empty());
    PressKey(*form, VK_HOME);
    EXPECT_EQ(caretColumns(0), std::vector<int>{RowOrigin(*memo, 0).X});
}

TEST(MemoStreaming, TextAndSettingsComeBackFromAFormFile) {
    UseHeadless();
    TForm form(nullptr);
    form.SetName("Host");
    auto* memo = new TWideMemo(&form);
    memo->SetName("Notes");
    memo->SetParent(&form);
    memo->SetText(u"one\r\ntwo \u00E9");
    memo->SetScrollBars(ssVertical);
    memo->SetWordWrap(false);
    memo->SetWantTabs(true);
    const std::string text = WriteComponent(form);
    // WantReturns keeps its default, so it must not be written; the settings changed from their
    // defaults are the ones checked after reading.
    EXPECT_EQ(text.find("WantReturns"), std::string::npos) << "defaults are not written";
    auto copy = ReadNewComponent(text);
    auto* m = dynamic_cast<TWideMemo*>(copy->FindComponent("Notes"));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->Text(), memo->Text());
    EXPECT_EQ(m->ScrollBars(), ssVertical);
    EXPECT_FALSE(m->WordWrap());
    EXPECT_TRUE(m->WantTabs());
    // Writing the copy again gives the same text, so a read and write change nothing.
    EXPECT_EQ(WriteComponent(*copy), text);
}

}  // namespace
