// The Unicode single-line edit: typing, selection, deletion, clipboard, read-only, auto-select,
// subclass key filtering, words, mouse caret placement and drawing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/controls/clipboard.h"
#include "framework/graphics/fonts.h"
#include "framework/widgets/edits.h"
#include "tests/support/kit.h"

using namespace korvane;

namespace {

// The edit's left and top in the form's client area, and its width and height; Mouse, At and the
// pixel counts add X0 and Y0 to turn edit coordinates into form coordinates.
constexpr int X0 = 10, Y0 = 10, W = 120, H = 21;

class Edit : public ::testing::Test {
protected:
    // The second edit sits 10 pixels below the first, giving Tab and SetFocus somewhere else to
    // go; the first edit holds the focus when each test begins, and OnChange bumps changes.
    void SetUp() override {
        UseHeadless();
        form = std::make_unique<TForm>(nullptr);
        form->SetClientSize(W + 2 * X0, H + 50);
        edit = new TWideEdit(form.get());
        edit->SetParent(form.get());
        edit->SetBounds(X0, Y0, W, H);
        edit->OnChange = TNotifyEvent([this](TObject*) { ++changes; });
        other = new TWideEdit(form.get());
        other->SetParent(form.get());
        other->SetBounds(X0, Y0 + H + 10, W, H);
        form->Show();
        edit->SetFocus();
    }
    void TearDown() override { SaveFrameIfFailed(form->BackBuffer(), "edit"); }

    // changes is reset after the setup calls, so tests count only the changes they make
    // themselves.
    void Start(const WideString& text, int caret) {
        edit->SetText(text);
        edit->SetSelStart(caret);
        changes = 0;
    }
    void Select(int start, int length) {
        edit->SetSelStart(start);
        edit->SetSelLength(length);
    }
    // Posts one mouse event at edit x, halfway down the edit, and pumps so that it is handled
    // before returning.
    void Mouse(TDisplayEvent::Kind kind, int x, TShiftState shift = {}) {
        TDisplayEvent e;
        e.window = form->Window()->Id();
        e.kind = kind;
        e.x = X0 + x;
        e.y = Y0 + H / 2;
        e.shift = shift;
        UseHeadless().Post(e);
        Pump();
    }
    // x of the caret before character `index` of the current text, in edit coordinates.
    int CaretX(int index) {
        TCanvas c;
        c.Font().Assign(edit->Font());
        // 3 is the text's left inset: index 0 gives 3, the column where CaretLineOnlyWhileFocused
        // expects the caret. A fresh canvas with the edit's font measures the text unscrolled.
        return 3 + c.TextWidth(edit->Text().substr(0, index));
    }
    std::uint32_t At(int x, int y) { return RGBAt(Frame(*form), X0 + x, Y0 + y); }

    std::unique_ptr<TForm> form;
    TWideEdit* edit = nullptr;
    TWideEdit* other = nullptr;
    int changes = 0;
};

// Trace: of abcdefg only five characters fit, one change each. Replacing the selected bc frees
// room for XY, giving aXYde with the caret at 1 + 2 = 3; MaxLength 0 lifts the limit, so all six
// digits go in.
TEST_F(Edit, TypingInsertsAtTheCaretUpToMaxLength) {
    Start(u"", 0);
    edit->SetMaxLength(5);
    TypeText(*form, u"abcdefg");
    EXPECT_EQ(edit->Text(), u"abcde");
    EXPECT_EQ(changes, 5);
    edit->SetSelStart(2);
    TypeText(*form, u"X");
    EXPECT_EQ(edit->Text(), u"abcde") << "full: refused, even in the middle";
    // A selection makes room for what replaces it.
    Select(1, 2);
    TypeText(*form, u"XY");
    EXPECT_EQ(edit->Text(), u"aXYde");
    EXPECT_EQ(edit->SelStart(), 3);
    edit->SetMaxLength(0);
    TypeText(*form, u"123456");
    EXPECT_EQ(edit->Text(), u"aXY123456de");
}

// Shift+End selects to the end; from Home, two Shift+Right select he and Shift+Left shrinks it to
// h. Only typing X and SetSelText change the text, so changes ends at 2.
TEST_F(Edit, SelectionWithShiftAndReplacement) {
    Start(u"hello world", 0);
    PressKey(*form, VK_END, {ssShift});
    EXPECT_EQ(edit->SelText(), u"hello world");
    PressKey(*form, VK_HOME);
    PressKey(*form, VK_RIGHT, {ssShift});
    PressKey(*form, VK_RIGHT, {ssShift});
    EXPECT_EQ(edit->SelText(), u"he");
    PressKey(*form, VK_LEFT, {ssShift});
    EXPECT_EQ(edit->SelText(), u"h");
    PressKey(*form, VK_RIGHT);  // collapses to the selection's right end
    EXPECT_EQ(edit->SelStart(), 1);
    EXPECT_EQ(edit->SelLength(), 0);

    Select(6, 5);
    EXPECT_EQ(edit->SelText(), u"world");
    TypeText(*form, u"X");
    EXPECT_EQ(edit->Text(), u"hello X");
    EXPECT_EQ(edit->SelStart(), 7);
    edit->SetSelStart(0);
    edit->SetSelLength(1 << 30);  // clamped, no overflow
    // Clamped to the 7 characters after start 0.
    EXPECT_EQ(edit->SelLength(), 7);
    edit->SetSelText(u"new");
    EXPECT_EQ(edit->Text(), u"new");
    EXPECT_EQ(changes, 2);
}

TEST_F(Edit, BackspaceAndDelete) {
    // Each case selects start and length, presses key, and expects the text and caret that follow;
    // no change is counted for Backspace at the start or Delete at the end.
    const struct {
        const char16_t* text;
        int start, length;
        unsigned short key;
        const char16_t* after;
        int caret;
    } cases[] = {
        {u"abc", 2, 0, VK_BACK, u"ac", 1},
        {u"abc", 0, 0, VK_BACK, u"abc", 0},
        {u"abc", 1, 0, VK_DELETE, u"ac", 1},
        {u"abc", 3, 0, VK_DELETE, u"abc", 3},
        {u"abcd", 1, 2, VK_BACK, u"ad", 1},
        {u"abcd", 1, 2, VK_DELETE, u"ad", 1},
        // A surrogate pair goes as one character.
        {u"a\U0001F600b", 3, 0, VK_BACK, u"ab", 1},
        {u"a\U0001F600b", 1, 0, VK_DELETE, u"ab", 1},
    };
    // Indices count UTF-16 units: in a, emoji, b the emoji fills units 1 and 2, so Backspace at 3
    // removes both and leaves the caret at 1.
    for (const auto& c : cases) {
        Start(c.text, 0);
        Select(c.start, c.length);
        PressKey(*form, c.key);
        EXPECT_EQ(edit->Text(), c.after) << "key " << c.key << " at " << c.start;
        EXPECT_EQ(edit->SelStart(), c.caret) << "key " << c.key << " at " << c.start;
        EXPECT_EQ(changes, edit->Text() == c.text ? 0 : 1);
    }
}

// From 1, Right skips both units of the emoji and lands on 3.
TEST_F(Edit, ArrowsStepOverSurrogatePairs) {
    Start(u"a\U0001F600b", 1);
    PressKey(*form, VK_RIGHT);
    EXPECT_EQ(edit->SelStart(), 3);
    PressKey(*form, VK_LEFT);
    EXPECT_EQ(edit->SelStart(), 1);
}

// Trace: cutting "copy " leaves me, and pasting at the end gives "mecopy "; Ctrl+Insert copies me,
// Shift+Delete cuts it, and two Shift+Insert paste me twice at 0. A cut, a paste, a cut and two
// pastes make five changes.
TEST_F(Edit, ClipboardShortcuts) {
    Start(u"copy me", 0);
    PressKey(*form, 'A', {ssCtrl});
    EXPECT_EQ(edit->SelLength(), 7);
    PressKey(*form, 'C', {ssCtrl});
    EXPECT_EQ(WideClipboard().AsWideText(), u"copy me");
    EXPECT_EQ(edit->Text(), u"copy me") << "the control character after Ctrl+C is not typed";

    Select(0, 5);
    PressKey(*form, 'X', {ssCtrl});
    EXPECT_EQ(WideClipboard().AsWideText(), u"copy ");
    EXPECT_EQ(edit->Text(), u"me");
    PressKey(*form, VK_END);
    PressKey(*form, 'V', {ssCtrl});
    EXPECT_EQ(edit->Text(), u"mecopy ");

    Select(0, 2);
    PressKey(*form, VK_INSERT, {ssCtrl});
    EXPECT_EQ(WideClipboard().AsWideText(), u"me");
    PressKey(*form, VK_DELETE, {ssShift});
    EXPECT_EQ(edit->Text(), u"copy ");
    PressKey(*form, VK_INSERT, {ssShift});
    PressKey(*form, VK_INSERT, {ssShift});
    EXPECT_EQ(edit->Text(), u"memecopy ");
    EXPECT_EQ(changes, 5);
}

// Room for 6 − 2 = 4 units takes 1234 and puts the caret after them at 5. Later, abcd leaves room
// for two units, x and the emoji's first half, so only x goes in. Without a limit, only the text
// before the line break is pasted.
TEST_F(Edit, PasteKeepsToMaxLengthAndTheFirstLine) {
    Start(u"ab", 1);
    edit->SetMaxLength(6);
    WideClipboard().SetAsWideText(u"123456");
    PressKey(*form, 'V', {ssCtrl});
    EXPECT_EQ(edit->Text(), u"a1234b");
    EXPECT_EQ(edit->SelStart(), 5);
    PressKey(*form, 'V', {ssCtrl});
    EXPECT_EQ(edit->Text(), u"a1234b") << "no room left";
    // Half a surrogate pair is never pasted.
    Start(u"abcd", 4);
    WideClipboard().SetAsWideText(u"x\U0001F600");
    edit->SetMaxLength(6);
    PressKey(*form, 'V', {ssCtrl});
    EXPECT_EQ(edit->Text(), u"abcdx");
    edit->SetMaxLength(0);
    WideClipboard().SetAsWideText(u"line one\r\nline two");
    PressKey(*form, 'V', {ssCtrl});
    EXPECT_EQ(edit->Text(), u"abcdxline one");
}

// Typing, Backspace, Delete, paste and cut all leave the text alone, and the refused cut leaves
// new on the clipboard; copying fix and moving the caret still work.
TEST_F(Edit, ReadOnlyRefusesChangesButCopiesAndMoves) {
    Start(u"fixed", 5);
    edit->SetReadOnly(true);
    WideClipboard().SetAsWideText(u"new");
    TypeText(*form, u"x");
    PressKey(*form, VK_BACK);
    PressKey(*form, VK_HOME);
    PressKey(*form, VK_DELETE);
    PressKey(*form, 'V', {ssCtrl});
    Select(0, 3);
    PressKey(*form, 'X', {ssCtrl});
    EXPECT_EQ(edit->Text(), u"fixed");
    EXPECT_EQ(WideClipboard().AsWideText(), u"new");
    PressKey(*form, 'C', {ssCtrl});
    EXPECT_EQ(WideClipboard().AsWideText(), u"fix");
    PressKey(*form, VK_END);
    EXPECT_EQ(edit->SelStart(), 5);
    EXPECT_EQ(changes, 0);
}

// other has AutoSelect off, so entering it by Tab selects nothing; edit keeps the default, so Tab
// selects all of it, and the typed z replaces the selection.
TEST_F(Edit, AutoSelectOnKeyboardEntry) {
    edit->SetText(u"all of it");
    other->SetText(u"other");
    other->SetAutoSelect(false);
    PressKey(*form, VK_TAB);
    ASSERT_TRUE(other->Focused());
    EXPECT_EQ(other->SelLength(), 0);
    PressKey(*form, VK_TAB);
    ASSERT_TRUE(edit->Focused());
    EXPECT_EQ(edit->SelText(), u"all of it");
    TypeText(*form, u"z");
    EXPECT_EQ(edit->Text(), u"z");
}

// A subclass filters keys before the edit acts on them.
class TDigitsOnly : public TWideEdit {
public:
    using TWideEdit::TWideEdit;
    // Delete is swallowed before the edit can act on it.
    void KeyDown(unsigned short& key, TShiftState shift) override {
        if (key == VK_DELETE) key = 0;
        TWideEdit::KeyDown(key, shift);
    }
    // A comma becomes a dot; any character other than a digit, the dot or character 8 is dropped.
    // The test expects Backspace to keep working.
    void KeyPress(char16_t& key) override {
        if (key == u',') key = u'.';
        else if (key != 8 && (key < u'0' || key > u'9') && key != u'.') key = 0;
        TWideEdit::KeyPress(key);
    }
};

// From 1a2,5 the a is dropped and the comma turns into a dot, leaving 12.5; Delete at Home is
// swallowed, while Backspace at End removes the 5.
TEST_F(Edit, SubclassSwallowsAndReplacesKeys) {
    auto* digits = new TDigitsOnly(form.get());
    digits->SetParent(form.get());
    digits->SetFocus();
    ASSERT_TRUE(digits->Focused());
    TypeText(*form, u"1a2,5");
    EXPECT_EQ(digits->Text(), u"12.5");
    PressKey(*form, VK_HOME);
    PressKey(*form, VK_DELETE);
    EXPECT_EQ(digits->Text(), u"12.5");
    PressKey(*form, VK_END);
    PressKey(*form, VK_BACK);
    EXPECT_EQ(digits->Text(), u"12.");
}

// The handlers run before the edit acts: q is dropped and r is typed, and the zeroed Left leaves
// the caret at 4.
TEST_F(Edit, OnKeyEventsSeeKeysFirst) {
    Start(u"abc", 3);
    edit->OnKeyPress = TKeyPressEvent([](TObject*, char16_t& ch) {
        if (ch == u'q') ch = 0;
    });
    edit->OnKeyDown = TKeyEvent([](TObject*, unsigned short& key, TShiftState) {
        if (key == VK_LEFT) key = 0;
    });
    TypeText(*form, u"qr");
    PressKey(*form, VK_LEFT);
    EXPECT_EQ(edit->Text(), u"abcr");
    EXPECT_EQ(edit->SelStart(), 4);
}

// other takes the focus first, so the first click also moves the focus into edit.
TEST_F(Edit, MouseClickPlacesTheCaretAndDragSelects) {
    Start(u"abcdef", 0);
    other->SetFocus();
    // One pixel right of the boundary before index 2 puts the caret at 2; a click past the end of
    // the text gives 6, and one at x 1 gives 0.
    ClickAt(*form, X0 + CaretX(2) + 1, Y0 + H / 2);
    EXPECT_TRUE(edit->Focused());
    EXPECT_EQ(edit->SelStart(), 2);
    EXPECT_EQ(edit->SelLength(), 0) << "a click places the caret even with AutoSelect";
    ClickAt(*form, X0 + W - 5, Y0 + H / 2);
    EXPECT_EQ(edit->SelStart(), 6);
    ClickAt(*form, X0 + 1, Y0 + H / 2);
    EXPECT_EQ(edit->SelStart(), 0);

    // Dragging from boundary 1 to a pixel left of boundary 4 rounds to 4, selecting bcd; the later
    // Shift+click at 5 keeps the anchor at 1.
    Mouse(TDisplayEvent::MouseDown, CaretX(1));
    Mouse(TDisplayEvent::MouseMove, CaretX(4) - 1);
    Mouse(TDisplayEvent::MouseUp, CaretX(4) - 1);
    EXPECT_EQ(edit->SelText(), u"bcd");
    Mouse(TDisplayEvent::MouseMove, CaretX(6));
    EXPECT_EQ(edit->SelText(), u"bcd") << "moving without the button changes nothing";
    Mouse(TDisplayEvent::MouseDown, CaretX(5), {ssShift});
    Mouse(TDisplayEvent::MouseUp, CaretX(5), {ssShift});
    EXPECT_EQ(edit->SelText(), u"bcde") << "Shift+click extends";
}

// Cluster values are UTF-16 indices: alef 3, bet 4, space 5, and e 6 with its mark at 7, so the
// text ends at 8.
TEST_F(Edit, ClicksOnMixedTextLandBetweenClustersInVisualOrder) {
    // "ab ", Hebrew alef and bet (drawn bet, alef), " e" with a combining acute.
    const WideString text(u"ab \u05D0\u05D1 e\u0301");
    Start(text, 0);
    const auto layout = edit->Font().Instance().Layout(text);
    // ADD_FAILURE records a missing cluster without stopping the test, and a default glyph is
    // returned.
    auto glyphOf = [&](int cluster) {
        for (const TLayoutGlyph& g : layout->Glyphs())
            if (g.cluster == cluster) return g;
        ADD_FAILURE() << "no glyph for " << cluster;
        return TLayoutGlyph{};
    };
    const TLayoutGlyph alef = glyphOf(3), bet = glyphOf(4), e = glyphOf(6);
    ASSERT_LT(bet.x, alef.x) << "right to left";
    struct Click {
        int x;  // in text pixels
        int caret;
    };
    const Click clicks[] = {
        {alef.x + alef.advance - 1, 3},  // right half of alef: before it
        {alef.x + 1, 4},                 // left half of alef: after it
        {bet.x + 1, 5},                  // left half of bet: after it, the end of the Hebrew
        {e.x + e.advance - 1, 8},        // right half of e: after the mark, never between them
    };
    for (const Click& c : clicks) {
        SCOPED_TRACE(c.x);
        // Layout x is relative to the text, so adding the 3 pixel inset and X0 turns it into a
        // form position.
        ClickAt(*form, X0 + 3 + c.x, Y0 + H / 2);
        EXPECT_EQ(edit->SelStart(), c.caret);
    }
}

// In "one, two  three" the comma is at index 3, two starts at 5 and three at 10; Ctrl+Right stops
// at 3, 5 and 10, and Ctrl+Left at 10, 5, 3 and 0.
TEST_F(Edit, WordsByCtrlArrowsAndDoubleClick) {
    Start(u"one, two  three", 0);
    const struct {
        int from;
        unsigned short key;
        int to;
    } steps[] = {{0, VK_RIGHT, 3}, {3, VK_RIGHT, 5}, {5, VK_RIGHT, 10}, {15, VK_LEFT, 10}, {10, VK_LEFT, 5},
                 {4, VK_LEFT, 3}, {3, VK_LEFT, 0}};
    for (const auto& s : steps) {
        edit->SetSelStart(s.from);
        PressKey(*form, s.key, {ssCtrl});
        EXPECT_EQ(edit->SelStart(), s.to) << "from " << s.from;
    }
    edit->SetSelStart(0);
    PressKey(*form, VK_RIGHT, {ssCtrl, ssShift});
    EXPECT_EQ(edit->SelText(), u"one");
    // CaretX(6)+1 falls inside the w of two; the second press carries ssDouble and selects the
    // word. Nothing here edits, so changes stays 0.
    Mouse(TDisplayEvent::MouseDown, CaretX(6) + 1);
    Mouse(TDisplayEvent::MouseUp, CaretX(6) + 1);
    Mouse(TDisplayEvent::MouseDown, CaretX(6) + 1, {ssDouble});
    Mouse(TDisplayEvent::MouseUp, CaretX(6) + 1);
    EXPECT_EQ(edit->SelText(), u"two");
    EXPECT_EQ(changes, 0);
}

// The repeated SetText changes nothing and fires nothing; the first SetText and Clear fire once
// each, two in all.
TEST_F(Edit, SetTextFiresOnChangeOnlyOnChange) {
    Start(u"", 0);
    edit->SetText(u"one");
    edit->SetText(u"one");
    edit->Clear();
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(edit->SelStart(), 0);
}

// --- drawing --------------------------------------------------------------------------------

TEST_F(Edit, SunkenBorderOrFlatFrame) {
    // Left edge from the outside in: shadow, then dark shadow; right edge: highlight, then light;
    // top shadow, bottom highlight; at W−4 the pixel is already inside and has the window colour.
    // Without Ctl3D, a single window-frame line surrounds a window-coloured inside.
    const int y = H / 2;
    EXPECT_EQ(At(0, y), ColorToRGB(clBtnShadow));
    EXPECT_EQ(At(1, y), ColorToRGB(cl3DDkShadow));
    EXPECT_EQ(At(W - 1, y), ColorToRGB(clBtnHighlight));
    EXPECT_EQ(At(W - 2, y), ColorToRGB(cl3DLight));
    EXPECT_EQ(At(W / 2, 0), ColorToRGB(clBtnShadow));
    EXPECT_EQ(At(W / 2, H - 1), ColorToRGB(clBtnHighlight));
    EXPECT_EQ(At(W - 4, y), ColorToRGB(clWindow));
    edit->SetCtl3D(false);
    EXPECT_EQ(At(0, y), ColorToRGB(clWindowFrame));
    EXPECT_EQ(At(W - 1, y), ColorToRGB(clWindowFrame));
    EXPECT_EQ(At(1, y), ColorToRGB(clWindow));
}

class EditPixels : public Edit {
protected:
    // Counts pixels of colour `rgb` in the text area between x1 and x2 (edit coordinates).
    int Count(std::uint32_t rgb, int x1, int x2) {
        const TBitmap& f = Frame(*form);
        int n = 0;
        // Rows 3 to H−3 stay clear of the top and bottom border lines.
        for (int y = 3; y < H - 2; ++y)
            for (int x = x1; x < x2; ++x) n += RGBAt(f, X0 + x, Y0 + y) == rgb;
        return n;
    }
    static bool Dark(std::uint32_t c) { return GetRValue(c) < 100 && GetGValue(c) < 100 && GetBValue(c) < 100; }
    int DarkIn(int x1, int x2) {
        const TBitmap& f = Frame(*form);
        int n = 0;
        for (int y = 3; y < H - 2; ++y)
            for (int x = x1; x < x2; ++x) n += Dark(RGBAt(f, X0 + x, Y0 + y));
        return n;
    }
};

TEST_F(EditPixels, SelectionHighlightOnlyWhileFocused) {
    Start(u"select", 0);
    Select(1, 3);
    const std::uint32_t highlight = ColorToRGB(clHighlight);
    // The highlight covers more than 20 pixels between boundaries 1 and 4, and none lies between
    // the inset and boundary 1; once the focus leaves, no highlight remains anywhere.
    EXPECT_GT(Count(highlight, CaretX(1), CaretX(4)), 20);
    EXPECT_EQ(Count(highlight, 3, CaretX(1)), 0);
    other->SetFocus();
    EXPECT_EQ(Count(highlight, 0, W), 0);
}

TEST_F(EditPixels, CaretLineOnlyWhileFocused) {
    Start(u"", 0);
    // With empty text, only the caret can be dark in column 3.
    EXPECT_GE(DarkIn(3, 4), 8) << "the caret stands at the text's left edge";
    other->SetFocus();
    EXPECT_EQ(DarkIn(3, 4), 0);
}

// Disabled, the edit looks as the library's edits do beside it: grey text on the face colour.
TEST_F(EditPixels, DisabledTextIsGrayOnTheFace) {
    // The focus moves away first so the caret adds no dark pixels. Enabled: dark M glyphs on a
    // background with no face colour. Disabled: no dark pixels, grey glyph pixels, no window
    // colour, and the face colour fills the space past the text.
    Start(u"MMMM", 0);
    other->SetFocus();
    EXPECT_GT(DarkIn(3, CaretX(4)), 10);
    EXPECT_EQ(Count(ColorToRGB(clBtnFace), CaretX(4), W - 3), 0);
    edit->SetEnabled(false);
    EXPECT_EQ(DarkIn(3, CaretX(4)), 0);
    EXPECT_GT(Count(ColorToRGB(clGrayText), 3, CaretX(4)), 4);
    EXPECT_EQ(Count(ColorToRGB(clWindow), 2, W - 2), 0);
    EXPECT_GT(Count(ColorToRGB(clBtnFace), CaretX(4), W - 3), 100);
}

TEST_F(EditPixels, LongTextScrollsToKeepTheCaretVisible) {
    edit->SetAutoSelect(false);
    Start(u"", 0);
    TypeText(*form, WideString(40, u'W') + u"ii");
    // The 42 characters reach past W, so the edit must scroll to show the caret.
    ASSERT_GT(CaretX(42), W);
    // Where the caret is drawn: what differs between the focused and the unfocused frame.
    auto caretColumns = [&] {
        // The focused frame is kept as its own bitmap so it can be compared after the focus has
        // moved; break records each differing column once, and the focus is then given back to
        // edit.
        const TBitmap focused = Frame(*form);
        other->SetFocus();
        const TBitmap& unfocused = Frame(*form);
        std::vector<int> xs;
        for (int x = 0; x < W; ++x)
            for (int y = 0; y < H; ++y)
                if (focused.Pixel(X0 + x, Y0 + y) != unfocused.Pixel(X0 + x, Y0 + y)) {
                    xs.push_back(x);
                    break;
                }
        edit->SetFocus();
        return xs;
    };
    // At the end the caret is drawn at W−4, inside the border, so the view has scrolled. A click
    // near the right edge maps to index 40 or beyond. After Home the caret stands at 3, and a
    // click after the first character gives 1.
    EXPECT_EQ(caretColumns(), std::vector<int>{W - 4}) << "the caret at the end stays inside the edit";
    ClickAt(*form, X0 + W - 6, Y0 + H / 2);
    EXPECT_GE(edit->SelStart(), 40) << "a click maps through the scrolled view";
    PressKey(*form, VK_HOME);
    EXPECT_EQ(caretColumns(), std::vector<int>{3});
    ClickAt(*form, X0 + CaretX(1) + 1, Y0 + H / 2);
    EXPECT_EQ(edit->SelStart(), 1) << "the start of the text is back in view";
}

}  // namespace
