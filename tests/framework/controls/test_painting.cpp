// The painting pipeline: back to front, each control clipped to itself and its parents, repaints
// coalesced; and what a few standard controls put on the screen.
#include <gtest/gtest.h>

#include "framework/widgets/extctrls.h"
#include "framework/widgets/stdctrls.h"
#include "framework/core/streaming.h"
#include "tests/support/kit.h"

using namespace korvane;

namespace {

// Each test paints onto a white 200x120 form. TearDown saves the back buffer under "painting" if
// the test failed.
class Painting : public ::testing::Test {
protected:
    void SetUp() override {
        UseHeadless();
        form.SetClientSize(200, 120);
        form.SetColor(clWhite);
    }
    // Adds a panel owned by the form with no outer bevel, filled with one colour so sampled pixels
    // can be compared to it. The rectangle is in the parent's coordinates.
    TPanel* Panel(TWinControl* parent, TRect r, TColor c) {
        auto* p = new TPanel(&form);
        p->SetParent(parent);
        p->SetBounds(r.Left, r.Top, r.Width(), r.Height());
        p->SetBevelOuter(bvNone);
        p->SetColor(c);
        return p;
    }
    void TearDown() override { SaveFrameIfFailed(form.BackBuffer(), "painting"); }
    TForm form{nullptr};
};

// Red covers 10..60. Blue is placed at 40,40 inside red, which is 50..90 on the form, but clipped
// at red's edge 60. So 55 is blue and 65 white. Lime at 30..50 is added after red and covers it at
// 35.
TEST_F(Painting, ChildrenAreClippedToTheirParentsAndLaterSiblingsLieAbove) {
    TPanel* outer = Panel(&form, Bounds(10, 10, 50, 50), clRed);
    Panel(outer, Bounds(40, 40, 40, 40), clBlue);  // reaches past its parent's edge
    Panel(&form, Bounds(30, 30, 20, 20), clLime);  // a later sibling of the red panel
    const TBitmap& f = Frame(form);
    EXPECT_EQ(RGBAt(f, 12, 12), ColorToRGB(clRed));
    EXPECT_EQ(RGBAt(f, 55, 55), ColorToRGB(clBlue));
    EXPECT_EQ(RGBAt(f, 65, 65), ColorToRGB(clWhite)) << "the child is clipped to its parent";
    EXPECT_EQ(RGBAt(f, 35, 35), ColorToRGB(clLime));
    EXPECT_EQ(RGBAt(f, 5, 5), ColorToRGB(clWhite));
}

// The label is a graphic control that covers 0..100. The panel at 20..60 is still drawn over it,
// and the label shows only outside the panel, as at 10,10.
TEST_F(Painting, GraphicControlsLieBelowWindowedSiblings) {
    Panel(&form, Bounds(20, 20, 40, 40), clRed);
    auto* label = new TLabel(&form);
    label->SetParent(&form);  // created after the panel, still painted beneath it
    label->SetAutoSize(false);
    label->SetBounds(0, 0, 100, 100);
    label->SetColor(clBlue);
    const TBitmap& f = Frame(form);
    EXPECT_EQ(RGBAt(f, 30, 30), ColorToRGB(clRed));
    EXPECT_EQ(RGBAt(f, 10, 10), ColorToRGB(clBlue));
}

// Red covers 10..70, lime 40..100, blue 70..130, and 50,50 lies in red and lime. Lime is added
// later and starts on top. After placing red above lime, red is painted and hit there, blue stays
// last, and red's tab order is still 0.
TEST_F(Painting, AChildPlacedAboveASiblingPaintsAndIsHitAboveItWithItsTabOrderKept) {
    TPanel* red = Panel(&form, Bounds(10, 10, 60, 60), clRed);
    TPanel* lime = Panel(&form, Bounds(40, 40, 60, 60), clLime);
    TPanel* blue = Panel(&form, Bounds(70, 10, 60, 60), clBlue);
    const TPoint overlap{50, 50};
    ASSERT_EQ(RGBAt(Frame(form), overlap.X, overlap.Y), ColorToRGB(clLime));
    form.PlaceChildAbove(red, lime);
    EXPECT_EQ(RGBAt(Frame(form), overlap.X, overlap.Y), ColorToRGB(clRed));
    EXPECT_EQ(form.ControlAtPos(overlap), red);
    EXPECT_EQ(form.Controls(2), blue) << "only as far as above the sibling";
    EXPECT_EQ(red->TabOrder(), 0);
    // Already above: nothing moves.
    form.PlaceChildAbove(red, lime);
    // Blue already lies above red, so the order lime, red, blue stays as it was.
    form.PlaceChildAbove(blue, red);
    EXPECT_EQ(form.Controls(0), lime);
    EXPECT_EQ(form.Controls(1), red);
    EXPECT_EQ(form.Controls(2), blue);
}

TEST_F(Painting, ManyInvalidationsCostOneRepaint) {
    auto* bar = new TProgressBar(&form);
    bar->SetParent(&form);
    bar->SetBounds(10, 10, 100, 12);
    // Paints once so earlier changes are presented before counting starts.
    Frame(form);
    THeadlessDisplay& d = UseHeadless();
    int presents = d.PresentCount(form.Window()->Id());
    // A hundred position changes followed by one pump must give exactly one present. A second pump
    // with nothing changed gives none, and the shown frame equals the back buffer.
    for (int i = 1; i <= 100; ++i) bar->SetPosition(i);
    Pump();
    EXPECT_EQ(d.PresentCount(form.Window()->Id()), presents + 1);
    Pump();
    EXPECT_EQ(d.PresentCount(form.Window()->Id()), presents + 1) << "nothing changed, nothing shown";
    EXPECT_TRUE(*d.Frame(form.Window()->Id()) == form.BackBuffer());
}

// Position 150 of a 0..300 range fills half of 200 pixels, which is about 100. The test samples
// row 6, the middle of the 12-high bar, and allows a margin around x=100 for the edge and border.
TEST_F(Painting, ProgressBarFillsInProportionToItsPosition) {
    auto* bar = new TProgressBar(&form);
    bar->SetParent(&form);
    bar->SetBounds(0, 0, 200, 12);
    bar->SetMax(300);
    bar->SetPosition(150);
    const TBitmap& f = Frame(form);
    auto highlighted = [&](int x0, int x1) {
        int n = 0;
        for (int x = x0; x < x1; ++x) n += RGBAt(f, x, 6) == ColorToRGB(clHighlight);
        return n;
    };
    EXPECT_GT(highlighted(0, 95), 60);
    EXPECT_EQ(highlighted(105, 200), 0);
    // 400 is above Max and is stored as 300.
    bar->SetPosition(400);  // clamped to Max
    EXPECT_EQ(bar->Position(), 300);
}

// A 20x20 picture in a 10x10 control shows only its top-left quarter. Picture pixel 2,2 is form
// pixel 12,12, which is transparent and shows white. Pixel 3,3 is half-alpha red over white, which
// gives red 255 and green near 127.
TEST_F(Painting, ImageShowsItsPictureUnscaledClippedAndBlended) {
    TBitmap picture(20, 20, 0xFF0000FF);       // opaque blue
    picture.SetPixel(2, 2, 0x00FF0000);        // fully transparent
    picture.SetPixel(3, 3, 0x80FF0000);        // half red
    auto* image = new TImage(&form);
    image->SetParent(&form);
    image->SetBounds(10, 10, 10, 10);
    image->Picture().SetBitmap(picture);
    const TBitmap& f = Frame(form);
    EXPECT_EQ(RGBAt(f, 10, 10), ColorToRGB(clBlue));
    EXPECT_EQ(RGBAt(f, 19, 19), ColorToRGB(clBlue));
    EXPECT_EQ(RGBAt(f, 20, 20), ColorToRGB(clWhite)) << "clipped to the control";
    EXPECT_EQ(RGBAt(f, 12, 12), ColorToRGB(clWhite)) << "transparent shows the form";
    std::uint32_t half = RGBAt(f, 13, 13);
    EXPECT_EQ(GetRValue(half), 255);
    EXPECT_NEAR(GetGValue(half), 127, 2);
    // A truncated PNG throws EPngError, and the 20-wide picture is kept.
    EXPECT_THROW(image->Picture().SetData({0x89, 'P', 'N', 'G'}), EPngError);
    EXPECT_EQ(image->Picture().Width(), 20) << "a bad picture leaves the old one";
}

// A windowed control whose class keeps no tab order in form files.
class TPlainBox : public TCustomControl {
    PUBLISHED_CLASS(TPlainBox)
public:
    using TCustomControl::TCustomControl;
};
DEFINE_CLASS(TPlainBox, TCustomControl, )

TEST_F(Painting, TabOrderAndHugeBoundsSurviveAFormFile) {
    // Registered so the form file can create TPlainBox again when read.
    RegisterClasses({&TPlainBox::StaticClass()});
    auto* panel = Panel(&form, Bounds(0, 0, 100, 100), clRed);
    panel->SetName("Box");
    auto* plain = new TPlainBox(&form);
    plain->SetName("Plain");
    plain->SetParent(panel);
    std::vector<TButton*> buttons;
    for (int i = 0; i < 3; ++i) {
        auto* b = new TButton(&form);
        b->SetName("B" + std::to_string(i));
        b->SetParent(panel);
        buttons.push_back(b);
    }
    // Created order is Plain, B0, B1, B2. B2 is moved to 0, then B1 to 1, which gives B2, B1,
    // Plain, B0.
    buttons[2]->SetTabOrder(0);
    buttons[1]->SetTabOrder(1);  // B2, B1, Plain, B0
    // A left of INT_MAX is stored below the limit.
    buttons[0]->SetLeft(2147483647);
    EXPECT_LT(buttons[0]->Left(), 2147483647) << "bounds stay far from the int limits";
    form.SetName("Host");
    std::string text = WriteComponent(form);
    auto copy = ReadNewComponent(text);
    auto order = [&](const char* name) { return dynamic_cast<TWinControl*>(copy->FindComponent(name))->TabOrder(); };
    EXPECT_EQ(order("B2"), 0);
    EXPECT_EQ(order("B1"), 1);
    // The file holds no tab order for Plain, so its order comes from where it is read, among the
    // buttons that do carry one.
    EXPECT_EQ(order("Plain"), 2) << "where it was read, between the others";
    EXPECT_EQ(order("B0"), 3);
    EXPECT_EQ(WriteComponent(*copy), text);
}

// Caption wrapping in an 80-wide box with no autosize.
TEST_F(Painting, StaticTextWrapsWordsWithinItsWidth) {
    auto* text = new TStaticText(&form);
    text->SetParent(&form);
    text->SetAutoSize(false);
    text->SetBounds(0, 0, 80, 100);
    text->SetCaption("alpha beta gamma delta epsilon");
    const TBitmap& f = Frame(form);
    int lastInk = -1;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 80; ++x)
            if (GetRValue(RGBAt(f, x, y)) < 100) lastInk = y;
    // Ink below row 26, which is two lines of 13 pixels, means the words were spread over more
    // than two lines.
    EXPECT_GT(lastInk, 2 * 13) << "several lines";
    // Column 80 is just outside the box and must stay white, so no text runs past the width.
    for (int y = 0; y < 100; ++y) EXPECT_EQ(RGBAt(f, 80, y), ColorToRGB(clWhite));
}

}  // namespace
