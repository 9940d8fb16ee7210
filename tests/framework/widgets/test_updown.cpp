// The up-down control: which button a click hits in either orientation, stepping, the ends and
// Wrap, the click raised at the ends, auto-repeat while held, and the pressed and disabled looks.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/core/streaming.h"
#include "framework/widgets/style.h"
#include "framework/widgets/updown.h"
#include "tests/support/kit.h"

using namespace korvane;

namespace {

// Offset of the control inside the form's client area; Mouse and At add it, so the tests give
// points relative to the control.
constexpr int X0 = 20, Y0 = 20;

// Each test gets a 120 by 80 form on the headless display holding a 15 by 21 up-down at (X0, Y0).
// OnClick records every button it reports, so tests can count clicks, including clicks that do not
// move the position.
class UpDown : public ::testing::Test {
protected:
    void SetUp() override {
        UseHeadless();
        form = std::make_unique<TForm>(nullptr);
        form->SetClientSize(120, 80);
        updown = new TUpDown(form.get());
        updown->SetParent(form.get());
        updown->SetBounds(X0, Y0, 15, 21);
        updown->OnClick = TUDClickEvent([this](TObject* sender, TUDBtnType button) {
            EXPECT_EQ(sender, updown);
            clicks.push_back(button);
        });
        form->Show();
    }
    // On failure, the form's back buffer is saved under "updown" so the wrong frame can be looked
    // at.
    void TearDown() override { SaveFrameIfFailed(form->BackBuffer(), "updown"); }

    // Posts one pointer event at a control-relative point, turned into form coordinates. It then
    // pumps, so the control has handled the event before the test checks anything.
    void Mouse(TDisplayEvent::Kind kind, TPoint p) {
        TDisplayEvent e;
        e.window = form->Window()->Id();
        e.kind = kind;
        e.x = X0 + p.X;
        e.y = Y0 + p.Y;
        UseHeadless().Post(e);
        Pump();
    }
    void Click(TPoint p) {
        Mouse(TDisplayEvent::MouseDown, p);
        Mouse(TDisplayEvent::MouseUp, p);
    }
    TPoint Middle(TUDBtnType button) const { return updown->ButtonRect(button).CenterPoint(); }
    std::uint32_t At(TPoint p) { return RGBAt(Frame(*form), X0 + p.X, Y0 + p.Y); }

    std::unique_ptr<TForm> form;
    TUpDown* updown = nullptr;
    std::vector<TUDBtnType> clicks;
};

// The height of 21 is odd, so the upper button gets rows 0 to 10 (11 rows) and the lower one rows
// 11 to 20. Turned horizontal, the width is 21, and the left button (btPrev) gets the 11 columns.
TEST_F(UpDown, ButtonsShareTheControlTheUpperOrLeftOneTakingTheOddPixel) {
    EXPECT_EQ(updown->ButtonRect(btNext), (TRect{0, 0, 15, 11}));
    EXPECT_EQ(updown->ButtonRect(btPrev), (TRect{0, 11, 15, 21}));
    updown->SetOrientation(udHorizontal);
    EXPECT_EQ(updown->Width(), 21) << "turning it swaps width and height";
    EXPECT_EQ(updown->ButtonRect(btPrev), (TRect{0, 0, 11, 15}));
    EXPECT_EQ(updown->ButtonRect(btNext), (TRect{11, 0, 21, 15}));
}

TEST_F(UpDown, ClicksStepByIncrementAndTellTheButton) {
    updown->SetIncrement(5);
    // The rows run in order and the position is never reset. Each click starts where the row
    // before left off: 5, 10, back to 5, then the same steps in the other orientation.
    const struct {
        TUDOrientation orientation;
        TUDBtnType button;
        int position;
    } steps[] = {
        {udVertical, btNext, 5},   {udVertical, btNext, 10},  {udVertical, btPrev, 5},
        {udHorizontal, btNext, 10}, {udHorizontal, btPrev, 5},
    };
    for (const auto& s : steps) {
        updown->SetOrientation(s.orientation);
        clicks.clear();
        Click(Middle(s.button));
        EXPECT_EQ(updown->Position(), s.position);
        EXPECT_EQ(clicks, std::vector<TUDBtnType>{s.button});
    }
}

// From 2 with step 2, the first click clamps to Max 3. The second stays at 3 but still raises a
// click, so clicks holds two entries.
TEST_F(UpDown, AtTheEndsTheClickIsStillRaisedAndWrapGoesRound) {
    updown->SetMin(-3);
    updown->SetMax(3);
    updown->SetIncrement(2);
    updown->SetPosition(2);
    Click(Middle(btNext));
    Click(Middle(btNext));
    EXPECT_EQ(updown->Position(), 3);
    EXPECT_EQ(clicks.size(), 2u) << "the step at Max is a click too";
    updown->SetWrap(true);
    // With Wrap on, stepping past Max lands on Min (-3), and stepping below Min lands back on Max
    // (3).
    Click(Middle(btNext));
    EXPECT_EQ(updown->Position(), -3);
    Click(Middle(btPrev));
    EXPECT_EQ(updown->Position(), 3);
    // Far beyond the int range the step saturates.
    updown->SetWrap(false);
    // INT_MIN is written as -2147483647 - 1 because 2147483648 does not fit in an int. Adding
    // INT_MAX to INT_MAX - 1 would overflow, and the position must stop at INT_MAX.
    updown->SetMin(-2147483647 - 1);
    updown->SetMax(2147483647);
    updown->SetIncrement(2147483647);
    updown->SetPosition(2147483647 - 1);
    Click(Middle(btNext));
    EXPECT_EQ(updown->Position(), 2147483647);
}

TEST_F(UpDown, HeldButtonRepeatsAfterTheDelayOnlyWhileThePointerIsOnIt) {
    Mouse(TDisplayEvent::MouseDown, Middle(btNext));
    EXPECT_EQ(clicks.size(), 1u) << "a press steps at once";
    // Pumping 100 ms short of the delay, then past it plus four intervals, must add at least two
    // repeats to the press's own click.
    PumpFor(TCustomUpDown::kRepeatDelay - 100);
    EXPECT_EQ(clicks.size(), 1u) << "nothing before the first delay";
    PumpFor(100 + 4 * TCustomUpDown::kRepeatInterval);
    const std::size_t held = clicks.size();
    EXPECT_GE(held, 3u);
    // Moving onto the other button while held stops the repeat and does not switch buttons. The
    // final loop checks that every recorded click was btNext.
    Mouse(TDisplayEvent::MouseMove, Middle(btPrev));
    const std::size_t off = clicks.size();
    PumpFor(3 * TCustomUpDown::kRepeatInterval);
    EXPECT_EQ(clicks.size(), off) << "off the button it waits";
    Mouse(TDisplayEvent::MouseUp, Middle(btPrev));
    PumpFor(3 * TCustomUpDown::kRepeatInterval);
    EXPECT_EQ(clicks.size(), off);
    for (TUDBtnType b : clicks) EXPECT_EQ(b, btNext);
}

TEST_F(UpDown, HeldButtonLooksPressedAndADisabledOneGreyed) {
    // A raised button is lit on its top-left line; a pressed one is framed in the shadow colour.
    const TRect next = updown->ButtonRect(btNext), prev = updown->ButtonRect(btPrev);
    // Two rows down the left edge, the column shows the light edge of a raised button. While the
    // button is pressed, the same pixel shows the shadow frame.
    EXPECT_EQ(At({next.Left, next.Top + 2}), ColorToRGB(cl3DLight));
    Mouse(TDisplayEvent::MouseDown, Middle(btNext));
    EXPECT_EQ(At({next.Left, next.Top + 2}), ColorToRGB(clBtnShadow));
    EXPECT_EQ(At({prev.Left, prev.Top + 2}), ColorToRGB(cl3DLight));
    // Ten pixels right of the control, still held. The button must look raised again, and
    // releasing there must not step.
    Mouse(TDisplayEvent::MouseMove, {next.Right + 10, next.Top});
    EXPECT_EQ(At({next.Left, next.Top + 2}), ColorToRGB(cl3DLight)) << "off the button it looks raised";
    Mouse(TDisplayEvent::MouseUp, {next.Right + 10, next.Top});

    // The arrow inside the button's edges, in the button text colour; embossed in the shadow
    // colour when disabled.
    const auto arrowPixels = [&](std::uint32_t rgb) {
        const TBitmap& f = Frame(*form);
        int n = 0;
        for (int y = next.Top + 2; y < next.Bottom - 2; ++y)
            for (int x = next.Left + 2; x < next.Right - 2; ++x) n += RGBAt(f, X0 + x, Y0 + y) == rgb;
        return n;
    };
    EXPECT_GT(arrowPixels(ColorToRGB(clBtnText)), 0);
    EXPECT_EQ(arrowPixels(ColorToRGB(clBtnShadow)), 0);
    // When disabled, the arrow changes from text colour to shadow colour, and a click neither
    // raises OnClick nor moves the position.
    updown->SetEnabled(false);
    EXPECT_EQ(arrowPixels(ColorToRGB(clBtnText)), 0);
    EXPECT_GT(arrowPixels(ColorToRGB(clBtnShadow)), 0);
    clicks.clear();
    const int before = updown->Position();
    Click(Middle(btNext));
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(updown->Position(), before);
}

// The handler deletes the control during the press. Pumping past the repeat delay and releasing
// afterwards must not reach the freed control. The point (7, 5) lies in btNext.
TEST_F(UpDown, AHandlerMayFreeTheControl) {
    updown->OnClick = TUDClickEvent([this](TObject*, TUDBtnType) {
        delete updown;
        updown = nullptr;
    });
    Mouse(TDisplayEvent::MouseDown, {7, 5});
    EXPECT_EQ(updown, nullptr);
    PumpFor(TCustomUpDown::kRepeatDelay + 50);
    Mouse(TDisplayEvent::MouseUp, {7, 5});
}

TEST(UpDownStreaming, RangeAndPositionComeBackFromAFormFile) {
    UseHeadless();
    TForm form(nullptr);
    form.SetName("Host");
    auto* updown = new TUpDown(&form);
    updown->SetName("Spin");
    updown->SetParent(&form);
    updown->SetMin(-50);
    updown->SetMax(-10);
    updown->SetPosition(-20);
    updown->SetOrientation(udHorizontal);
    updown->SetWrap(true);
    const std::string text = WriteComponent(form);
    auto copy = ReadNewComponent(text);
    auto* u = dynamic_cast<TUpDown*>(copy->FindComponent("Spin"));
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->Position(), -20);
    EXPECT_EQ(u->Min(), -50);
    EXPECT_EQ(u->Orientation(), udHorizontal);
    // SetOrientation swapped the width when it was set. Reading the file back must keep the
    // written width rather than swapping it a second time.
    EXPECT_EQ(u->Width(), updown->Width()) << "the size read as written, not swapped again";
    EXPECT_TRUE(u->Wrap());
    // Writing the copy must reproduce the first text exactly.
    EXPECT_EQ(WriteComponent(*copy), text);
}

}  // namespace
