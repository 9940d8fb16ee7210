// The paint box: the application draws it in OnPaint over its background, and it holds child
// controls that move with it and take their own clicks.
#include <gtest/gtest.h>

#include "components/labels/Zrlabel.h"
#include "components/labels/Zrpaintbox.h"
#include "framework/core/streaming.h"
#include "tests/support/kit.h"

using namespace korvane;

namespace {

// Tests a paint box placed at (20, 30), size 160x100, on a 300x200 form. Before painting it shows
// only the form colour. Each Invalidate runs OnPaint once, with the box as sender and drawing
// clipped to the box. Child labels draw over it, move with it and take their own clicks. Its
// properties and children come back unchanged from a form file. The fixture shows the form before
// each test, and pixel checks work in form coordinates, so a box point (bx, by) is read at (20 +
// bx, 30 + by).
const TColor kForm = RGB(0xE8, 0xE0, 0xD0);
const TColor kInk = RGB(0x20, 0x90, 0x40);

class PaintBox : public ::testing::Test {
protected:
    void SetUp() override {
        UseHeadless();
        form = std::make_unique<TForm>(nullptr);
        form->SetColor(kForm);
        form->SetClientSize(300, 200);
        box = new TZRPaintBox(form.get());
        box->SetParent(form.get());
        box->SetBounds(20, 30, 160, 100);
        form->Show();
    }
    void TearDown() override { SaveFrameIfFailed(form->BackBuffer(), "zrpaintbox"); }

    // Renders the whole form with Frame and reads one pixel in form coordinates.
    std::uint32_t At(int x, int y) { return RGBAt(Frame(*form), x, y); }

    std::unique_ptr<TForm> form;
    TZRPaintBox* box = nullptr;
};

TEST_F(PaintBox, WithoutOnPaintOnlyItsBackgroundShows) {
    EXPECT_FALSE(box->DoubleBuffered());
    // Samples every 7th column and 9th row of the box area, x 20..174 and y 30..120; with no
    // OnPaint, every sample is the form colour.
    for (int y = 30; y < 130; y += 9)
        for (int x = 20; x < 180; x += 7) ASSERT_EQ(At(x, y), ColorToRGB(kForm)) << x << "," << y;
    box->SetColor(clWhite);
    EXPECT_EQ(At(20, 30), 0xFFFFFFu);
    // The box covers x 20..179 and y 30..129, so (179, 129) is its last pixel and (180, 130) lies
    // just outside.
    EXPECT_EQ(At(179, 129), 0xFFFFFFu);
    EXPECT_EQ(At(180, 130), ColorToRGB(kForm));
}

TEST_F(PaintBox, OnPaintDrawsOnItsCanvasAtEveryRepaint) {
    int paints = 0;
    TObject* sender = nullptr;
    box->OnPaint = [&](TObject* s) {
        ++paints;
        sender = s;
        box->Canvas().Brush().SetColor(kInk);
        box->Canvas().FillRect(Rect(10, 10, 30, 20));
    };
    box->Invalidate();
    // FillRect(10, 10, 30, 20) fills box pixels x 10..29, y 10..19, which are form pixels x
    // 30..49, y 40..49.
    EXPECT_EQ(At(20 + 10, 30 + 10), ColorToRGB(kInk));
    EXPECT_EQ(At(20 + 29, 30 + 19), ColorToRGB(kInk));
    EXPECT_EQ(At(20 + 30, 30 + 19), ColorToRGB(kForm)) << "the background is already filled around the drawing";
    EXPECT_EQ(sender, box);
    const int before = paints;
    box->Invalidate();
    // Renders again so the queued repaint actually calls OnPaint.
    Frame(*form);
    EXPECT_EQ(paints, before + 1);
    // Drawing outside the box is clipped to it.
    box->OnPaint = [&](TObject*) {
        box->Canvas().Brush().SetColor(kInk);
        box->Canvas().FillRect(Rect(-50, -50, 500, 500));
    };
    box->Invalidate();
    // The fill reaches far past the box, yet only x 20..179, y 30..129 changes.
    EXPECT_EQ(At(20, 30), ColorToRGB(kInk));
    EXPECT_EQ(At(19, 30), ColorToRGB(kForm));
    EXPECT_EQ(At(180, 129), ColorToRGB(kForm));
}

// A child is drawn over the box's own drawing, moves with the box, and takes its own clicks.
TEST_F(PaintBox, HostsChildControls) {
    box->OnPaint = [&](TObject*) {
        box->Canvas().Brush().SetColor(kInk);
        box->Canvas().FillRect(box->ClientRect());
    };
    box->Invalidate();
    auto* child = new TZRLabel(form.get());
    child->SetParent(box);
    child->SetTransparent(false);
    child->SetColor(clWhite);
    child->SetAutoSize(false);
    child->SetBounds(40, 50, 30, 20);
    EXPECT_EQ(child->Parent(), box);
    int childClicks = 0, boxClicks = 0;
    child->OnClick = TNotifyEvent([&](TObject*) { ++childClicks; });
    box->OnClick = TNotifyEvent([&](TObject*) { ++boxClicks; });

    // The child sits at box (40, 50), size 30x20, so its last pixel is form (89, 99) and the next
    // column shows ink.
    EXPECT_EQ(At(20 + 40 + 29, 30 + 50 + 19), 0xFFFFFFu);
    EXPECT_EQ(At(20 + 40 + 30, 30 + 50), ColorToRGB(kInk));
    box->SetBounds(100, 60, 160, 100);
    EXPECT_EQ(At(100 + 40 + 29, 60 + 50 + 19), 0xFFFFFFu);
    // After the move the child's last pixel is at (169, 129), and the old spot shows the form
    // again.
    EXPECT_EQ(At(20 + 40 + 29, 30 + 50 + 19), ColorToRGB(kForm)) << "nothing left where the box was";

    // (155, 120) is the child's middle and (105, 65) is inside the box but outside the child, so
    // each click reaches one handler.
    ClickAt(*form, 100 + 40 + 15, 60 + 50 + 10);
    EXPECT_EQ(childClicks, 1);
    EXPECT_EQ(boxClicks, 0);
    ClickAt(*form, 100 + 5, 60 + 5);
    EXPECT_EQ(boxClicks, 1);
    EXPECT_EQ(childClicks, 1);
}

TEST_F(PaintBox, ChildrenAndPropertiesComeBackFromAFormFile) {
    form->SetName("Host");
    box->SetName("Board");
    box->SetDoubleBuffered(true);
    box->SetAlign(alBottom);
    auto* child = new TZRLabel(form.get());
    child->SetName("Inside");
    child->SetParent(box);
    child->SetCaption(u"on the box");
    const std::string text = WriteComponent(*form);
    EXPECT_NE(text.find("DoubleBuffered = True"), std::string::npos) << text;
    EXPECT_NE(text.find("Align = alBottom"), std::string::npos) << text;

    auto copy = ReadNewComponent(text);
    auto* b = dynamic_cast<TZRPaintBox*>(copy->FindComponent("Board"));
    auto* c = dynamic_cast<TZRLabel*>(copy->FindComponent("Inside"));
    ASSERT_NE(b, nullptr);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Parent(), b);
    EXPECT_TRUE(b->DoubleBuffered());
    // Writing the read copy must give the same text byte for byte.
    EXPECT_EQ(WriteComponent(*copy), text);
}

}  // namespace
