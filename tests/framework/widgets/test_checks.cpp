// Check boxes and radio buttons as a user meets them: clicks and the space bar toggle, radio
// buttons of one parent exclude each other and the arrow keys walk through them; and as they look.
#include <gtest/gtest.h>

#include "framework/core/strings.h"
#include "framework/widgets/checks.h"
#include "framework/widgets/extctrls.h"
#include "tests/support/kit.h"

using namespace korvane;

namespace {

// Fixture for every test here: a shown, headless 300x200 form whose background is white, so pixel
// checks can tell the drawn control from the form around it.
class Checks : public ::testing::Test {
protected:
    // The white colour set here is the background the focus-frame test counts against; any other
    // form colour would count as dots.
    void SetUp() override {
        UseHeadless();
        form.SetClientSize(300, 200);
        form.SetColor(clWhite);
        form.Show();
    }
    // Hands the form's back buffer to SaveFrameIfFailed under the tag "checks" after each test.
    void TearDown() override { SaveFrameIfFailed(form.BackBuffer(), "checks"); }

    // Creates a T owned by the form, parented to the given parent or to the form when parent is
    // null, at (x, y) in that parent's coordinates with a fixed 120x17 size. For example,
    // Add<TWideRadioButton>(10, 10, u"Elsewhere", panel) sits at (10, 10) inside the panel, which
    // is (160, 10) on the form.
    template <class T>
    T* Add(int x, int y, const WideString& caption, TWinControl* parent = nullptr) {
        auto* c = new T(&form);
        c->SetParent(parent ? parent : &form);
        c->SetBounds(x, y, 120, 17);
        c->SetCaption(caption);
        return c;
    }

    TForm form{nullptr};
};

// Even toggles use a mouse click and odd ones the space bar, so both inputs are checked against
// the same sequence of states.
TEST_F(Checks, ClicksAndTheSpaceBarWalkThroughTheStates) {
    struct Case {
        bool allowGrayed;
        std::vector<TCheckBoxState> states;  // after each toggle, from unchecked
    };
    // Without AllowGrayed the state only flips between checked and unchecked; with it, each toggle
    // moves checked, then grayed, then unchecked, then checked again.
    for (const Case& c : {Case{false, {cbChecked, cbUnchecked, cbChecked}},
                          Case{true, {cbChecked, cbGrayed, cbUnchecked, cbChecked}}}) {
        auto* box = Add<TWideCheckBox>(10, 10, u"Option");
        box->SetAllowGrayed(c.allowGrayed);
        int clicks = 0;
        box->OnClick = [&](TObject*) { ++clicks; };
        for (std::size_t i = 0; i < c.states.size(); ++i) {
            if (i % 2 == 0) {
                ClickOn(*box);
            } else {
                // The space bar goes to the focused control, so the box takes the focus before the
                // key is sent to the form.
                box->SetFocus();
                PressKey(form, VK_SPACE);
            }
            EXPECT_EQ(box->State(), c.states[i]) << "toggle " << i << (c.allowGrayed ? " with" : " without") << " grayed";
        }
        // One OnClick per toggle whether it came from the mouse or the keyboard: 3 in the first
        // case, 4 in the second.
        EXPECT_EQ(clicks, static_cast<int>(c.states.size())) << "OnClick follows every change";
        // Deleting each case's box leaves the next case's box, at the same place, as the only
        // control under the click.
        delete box;
    }
}

TEST_F(Checks, ReleasingOutsideOrSettingTheSameStateChangesNothing) {
    auto* box = Add<TWideCheckBox>(10, 10, u"Option");
    int clicks = 0;
    box->OnClick = [&](TObject*) { ++clicks; };
    // (20, 18) lies inside the box, which spans 10..130 by 10..27, and (250, 150) lies outside it.
    DragFrom(form, 20, 18, 250, 150);  // pressed on it, released elsewhere
    EXPECT_FALSE(box->Checked());
    // Setting the value the box already has fires no OnClick, so the count stays 0.
    box->SetChecked(false);
    EXPECT_EQ(clicks, 0);
    box->SetChecked(true);  // code changes fire OnClick too
    EXPECT_EQ(clicks, 1);
}

TEST_F(Checks, RadioButtonsOfOneParentExcludeEachOther) {
    auto* panel = new TPanel(&form);
    panel->SetParent(&form);
    // The panel starts at x = 150, so its radio button does not overlap A, which also sits at (10,
    // 10).
    panel->SetBounds(150, 0, 150, 100);
    TWideRadioButton* a = Add<TWideRadioButton>(10, 10, u"A");
    TWideRadioButton* b = Add<TWideRadioButton>(10, 30, u"B");
    TWideRadioButton* other = Add<TWideRadioButton>(10, 10, u"Elsewhere", panel);
    // Checked first, so any later uncheck of it would come from a click on A or B.
    other->SetChecked(true);
    ClickOn(*a);
    EXPECT_TRUE(a->Checked());
    ClickOn(*b);
    EXPECT_TRUE(b->Checked());
    EXPECT_FALSE(a->Checked()) << "a sibling's check unchecks it";
    EXPECT_TRUE(other->Checked()) << "another parent's radio buttons are another group";
    ClickOn(*b);
    EXPECT_TRUE(b->Checked()) << "a click never unchecks a radio button";
}

TEST_F(Checks, ArrowKeysMoveTheFocusAndTheCheckWithinTheGroup) {
    TWideRadioButton* a = Add<TWideRadioButton>(10, 10, u"A");
    TWideRadioButton* b = Add<TWideRadioButton>(10, 30, u"B");
    TWideRadioButton* c = Add<TWideRadioButton>(10, 50, u"C");
    // D is disabled and the check box below it is no radio button, so the arrow keys skip both and
    // go back to A after C.
    TWideRadioButton* disabled = Add<TWideRadioButton>(10, 70, u"D");
    disabled->SetEnabled(false);
    auto* box = Add<TWideCheckBox>(10, 90, u"not a radio button");
    (void)box;
    a->SetFocus();
    // A key to press and the radio button that must then hold both the focus and the check.
    struct Step {
        unsigned short key;
        TWideRadioButton* lands;
    };
    for (Step s : {Step{VK_DOWN, b}, Step{VK_RIGHT, c}, Step{VK_DOWN, a} /* past the disabled one, wrapping */,
                   Step{VK_UP, c}, Step{VK_LEFT, b}}) {
        PressKey(form, s.key);
        EXPECT_TRUE(s.lands->Focused()) << WideToUtf8(s.lands->Caption());
        // Only the button that was reached is checked, and the disabled one never is.
        for (TWideRadioButton* r : {a, b, c, disabled}) EXPECT_EQ(r->Checked(), r == s.lands) << WideToUtf8(r->Caption());
    }
}

// The box drawn by the style at the left of the caption (or at the right edge with
// taLeftJustify), centred in the height.
TEST_F(Checks, TheBoxFollowsTheStateAndTheAlignment) {
    // With an empty caption, only the box is drawn. The height of 21 leaves room to check that the
    // box is centred vertically.
    auto* box = Add<TWideCheckBox>(10, 10, u"");
    box->SetBounds(10, 10, 120, 21);
    const int size = CurrentStyle().CheckBoxSize();
    // For example, a size of 13 gives top = 10 + (21 - 13) / 2 = 14.
    const int top = 10 + (21 - size) / 2;
    // Two pixels in from each side of the box; with size 13 and top 14 this is {12, 16, 21, 25}.
    const TRect inside{10 + 2, top + 2, 10 + size - 2, top + size - 2};  // within the sunken edge
    auto centre = [&] { return RGBAt(Frame(form), (inside.Left + inside.Right) / 2, (inside.Top + inside.Bottom) / 2); };
    EXPECT_EQ(centre(), ColorToRGB(clWindow)) << "unchecked: an empty white box";
    box->SetChecked(true);
    EXPECT_EQ(centre(), ColorToRGB(clWindowText)) << "checked: the mark crosses the middle";
    box->SetEnabled(false);
    EXPECT_EQ(centre(), ColorToRGB(clBtnShadow)) << "disabled: a grey mark";
    EXPECT_EQ(RGBAt(Frame(form), inside.Left, inside.Top), ColorToRGB(clBtnFace)) << "on a grey box";
    box->SetEnabled(true);
    // A yellow form tells the form's background apart from the white and grey of the box once the
    // box moves.
    form.SetColor(clYellow);
    EXPECT_EQ(RGBAt(Frame(form), 10, top), ColorToRGB(clBtnShadow)) << "the sunken edge's corner";
    // With taLeftJustify, the box moves to the right edge; its left is 10 + 120 - size, or 117 for
    // a size of 13.
    box->SetAlignment(taLeftJustify);
    EXPECT_EQ(RGBAt(Frame(form), 10, top), ColorToRGB(clYellow)) << "the box left the left edge";
    EXPECT_EQ(RGBAt(Frame(form), 10 + 120 - size, top), ColorToRGB(clBtnShadow)) << "for the right one";
}

TEST_F(Checks, TheFocusFrameSurroundsTheCaptionOnlyWhileFocused) {
    auto* box = Add<TWideCheckBox>(10, 10, u"Caption");
    auto* other = Add<TWideCheckBox>(10, 40, u"Other");
    // CaptionRect is in the box's own coordinates; the offset by the box's position (10, 10) turns
    // it into form coordinates.
    const TRect caption = box->CaptionRect().Offset(10, 10);
    // A separate canvas with the box's font measures the caption's text height without drawing
    // anything.
    TCanvas measure;
    measure.Font().Assign(box->Font());
    const int h = measure.TextHeight(WideString(u"Caption"));
    // The dotted frame's top line, one pixel above the caption's text.
    const int y = caption.Top + (caption.Height() - h) / 2 - 1;
    // Counts the non-white pixels among the first 20 of the frame's top line. A dotted line gives
    // several; without focus, only the white form shows.
    auto dots = [&] {
        const TBitmap& f = Frame(form);
        int n = 0;
        for (int x = caption.Left; x < caption.Left + 20; ++x) n += RGBAt(f, x, y) != ColorToRGB(clWhite);
        return n;
    };
    // Focusing the other box first makes sure the box under test starts without the focus.
    other->SetFocus();
    EXPECT_EQ(dots(), 0);
    box->SetFocus();
    EXPECT_GE(dots(), 5);
}

}  // namespace
