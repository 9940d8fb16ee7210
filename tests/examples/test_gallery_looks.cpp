// The gallery's label looks page as a person uses it: a click on a tile of the large board shows
// that tile's number, and a click on the paint box moves the marker its OnPaint draws.
#include <gtest/gtest.h>

#include "components/labels/Zrlabelinfo.h"
#include "components/labels/Zrpaintbox.h"
#include "examples/gallery/gallery_form.h"
#include "tests/support/kit.h"

using namespace korvane;

namespace {

class GalleryLooks : public ::testing::Test {
protected:
    void SetUp() override {
        UseHeadless();
        gallery = std::make_unique<TGalleryForm>(nullptr);
        for (int i = 0; i < gallery->PageCount(); ++i)
            if (gallery->Page(i).Title() == u"Label looks") gallery->ShowPage(i);
        ASSERT_EQ(gallery->Page(gallery->CurrentPage()).Title(), u"Label looks");
        gallery->Show();
        Frame(*gallery);
        // The large board is the widest look 5 on the page; its live line is the label just below it.
        for (int i = 0; i < gallery->ComponentCount(); ++i) {
            auto* c = dynamic_cast<TControl*>(gallery->Components(i));
            if (!c || !c->Showing()) continue;
            if (auto* l = dynamic_cast<TZRLabelInfo*>(c); l && l->LabelType() == 5 && (!board || l->Width() > board->Width()))
                board = l;
            if (auto* p = dynamic_cast<TZRPaintBox*>(c)) box = p;
        }
        ASSERT_NE(board, nullptr);
        ASSERT_NE(box, nullptr);
        for (int i = 0; i < gallery->ComponentCount(); ++i)
            if (auto* l = dynamic_cast<TLabel*>(gallery->Components(i)); l && l->Showing() && l->Parent() == board->Parent() &&
                                                                      l->Top() >= board->Top() + board->Height() &&
                                                                      l->Top() < board->Top() + board->Height() + 8)
                hit = l;
        ASSERT_NE(hit, nullptr);
    }
    void TearDown() override {
        if (gallery) SaveFrameIfFailed(gallery->BackBuffer(), "gallery-looks");
    }

    // A point of a control in the window.
    static TPoint InWindow(TControl& c, int x, int y) { return c.FormOrigin() + TPoint{x, y}; }

    std::unique_ptr<TGalleryForm> gallery;
    TZRLabelInfo* board = nullptr;
    TZRPaintBox* box = nullptr;
    TLabel* hit = nullptr;
};

TEST_F(GalleryLooks, ClickedTileShowsItsNumber) {
    EXPECT_EQ(hit->Caption(), u"Click a tile above.");
    struct Click {
        int slot;  // 1-based, six to a row on the large board
        const char16_t* shown;
    };
    for (const Click& k : {Click{3, u"Tile 14 under the pointer."}, Click{8, u"Tile 17 under the pointer."},
                           Click{6, u"No numbered tile under the pointer."}, Click{12, u"Tile 21 under the pointer."},
                           Click{9, u"No numbered tile under the pointer."}}) {
        const int columns = board->Width() / 32;
        const TPoint p = InWindow(*board, (k.slot - 1) % columns * 32 + 17, (k.slot - 1) / columns * 30 + 16);
        ClickAt(*gallery, p.X, p.Y);
        EXPECT_EQ(hit->Caption(), k.shown) << "slot " << k.slot;
    }
}

TEST_F(GalleryLooks, ClickOnThePaintBoxMovesItsMarker) {
    const TPoint p = InWindow(*box, 200, 30);
    const std::uint32_t before = RGBAt(Frame(*gallery), p.X, p.Y);
    ClickAt(*gallery, p.X, p.Y);
    EXPECT_EQ(RGBAt(Frame(*gallery), p.X, p.Y), ColorToRGB(clRed));
    EXPECT_NE(before, ColorToRGB(clRed));
    const TPoint q = InWindow(*box, 250, 80);
    ClickAt(*gallery, q.X, q.Y);
    EXPECT_EQ(RGBAt(Frame(*gallery), q.X, q.Y), ColorToRGB(clRed));
    EXPECT_EQ(RGBAt(Frame(*gallery), p.X, p.Y), before) << "one marker, where the last click was";
}

}  // namespace
