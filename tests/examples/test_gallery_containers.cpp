// The gallery's containers page as a person uses it: dragging a splitter moves it with the pointer,
// the panel beyond it follows, and the live line tells the new sizes.
#include <gtest/gtest.h>

#include "components/buttons/Zrsplitter.h"
#include "examples/gallery/gallery_form.h"
#include "framework/core/strings.h"
#include "tests/support/kit.h"

using namespace korvane;

namespace {

class GalleryContainers : public ::testing::Test {
protected:
    void SetUp() override {
        UseHeadless();
        gallery = std::make_unique<TGalleryForm>(nullptr);
        for (int i = 0; i < gallery->PageCount(); ++i)
            if (gallery->Page(i).Title() == u"Containers") gallery->ShowPage(i);
        ASSERT_EQ(gallery->Page(gallery->CurrentPage()).Title(), u"Containers");
        gallery->Show();
        Frame(*gallery);
        for (int i = 0; i < gallery->ComponentCount(); ++i) {
            auto* s = dynamic_cast<TZRSplitter*>(gallery->Components(i));
            if (!s || !s->Showing()) continue;
            (s->Align() == alLeft ? across : down) = s;
        }
        ASSERT_TRUE(across && down);
        for (int i = 0; i < gallery->ComponentCount(); ++i)
            if (auto* l = dynamic_cast<TLabel*>(gallery->Components(i));
                l && l->Showing() && l->Caption().starts_with(u"left "))
                sizes = l;
        ASSERT_NE(sizes, nullptr);
    }
    void TearDown() override {
        if (gallery) SaveFrameIfFailed(gallery->BackBuffer(), "gallery-containers");
    }

    // Presses on the splitter, moves `steps` times by `step` with the button held, releases.
    void Drag(TZRSplitter& splitter, TPoint step, int steps) {
        TPoint at = splitter.FormOrigin() + TPoint{2, 2};
        PressMouse(*gallery, at.X, at.Y);
        for (int i = 0; i < steps; ++i) {
            at += step;
            DragTo(at);
        }
        ReleaseMouse(*gallery, at.X, at.Y);
    }
    void DragTo(TPoint at) {
        TDisplayEvent e;
        e.window = gallery->Window()->Id();
        e.kind = TDisplayEvent::MouseMove;
        e.x = at.X;
        e.y = at.Y;
        e.shift = TShiftState{ssLeft};
        UseHeadless().Post(e);
        Pump();
    }

    std::unique_ptr<TGalleryForm> gallery;
    TZRSplitter* across = nullptr;
    TZRSplitter* down = nullptr;
    TLabel* sizes = nullptr;
};

TEST_F(GalleryContainers, TheSplittersFollowThePointerAndTheirNeighboursFollowThem) {
    EXPECT_EQ(sizes->Caption(), u"left 150, top 50");
    TControl* left = across->FirstControl();
    TControl* right = across->SecondControl();
    const int rightEdge = right->Left() + right->Width();

    // Narrower by 40 in four moves: the splitter and the right pane come along, no gap between.
    Drag(*across, {-10, 0}, 4);
    EXPECT_EQ(sizes->Caption(), u"left 110, top 50");
    EXPECT_EQ(across->Left(), left->Left() + 110);
    EXPECT_EQ(right->Left(), across->Left() + across->Width());
    EXPECT_EQ(right->Left() + right->Width(), rightEdge);
    const TBitmap& frame = Frame(*gallery);
    const TPoint splitAt = across->FormOrigin();
    EXPECT_EQ(RGBAt(frame, splitAt.X + 2, splitAt.Y + 60), 0x000000u) << "the splitter is drawn where it went";
    EXPECT_EQ(RGBAt(frame, splitAt.X + across->Width() + 1, splitAt.Y + 60), ColorToRGB(clWindow))
        << "the right pane fills the room the left one gave up";

    // Wider by 200 in one drag: the right pane keeps its 80 pixels, whatever the pointer does.
    Drag(*across, {20, 0}, 10);
    EXPECT_EQ(right->Width(), 80);
    EXPECT_EQ(right->Left() + right->Width(), rightEdge);

    // The splitter across the right pane: the bottom pane follows the top one.
    TControl* top = down->FirstControl();
    TControl* bottom = down->SecondControl();
    Drag(*down, {0, 10}, 3);
    EXPECT_EQ(top->Height(), 80);
    EXPECT_EQ(down->Top(), top->Top() + 80);
    EXPECT_EQ(bottom->Top(), down->Top() + down->Height());
    EXPECT_EQ(sizes->Caption(), u"left " + IntToWide(left->Width()) + u", top 80");
}

}  // namespace
