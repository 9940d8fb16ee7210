// The colour dialog's custom colours as a user keeps them: a typed colour added to the first free
// swatch, a kept one picked again, and what the dialog component holds afterwards.
#include <gtest/gtest.h>

#include <array>

#include "framework/controls/commondialogs.h"
#include "framework/widgets/colordialog.h"
#include "tests/support/kit.h"
#include "tests/support/modal.h"

using namespace korvane;

namespace {

TEST(ColorDialog, TheUserKeepsCustomColoursAndPicksOneAgain) {
    UseHeadless();
    TColorDialog dialog(nullptr);
    std::array<TColor, 16> custom;
    custom.fill(clWhite);
    custom[1] = RGB(1, 2, 3);
    dialog.SetCustomColors(custom);
    dialog.SetColor(clBlack);
    WhenModalShown([&](TCustomForm& box) {
        auto* d = dynamic_cast<TColorDialogForm*>(&box);
        ASSERT_NE(d, nullptr);
        TColorGrid& kept = d->CustomGrid();
        EXPECT_EQ(kept.Colors(1), RGB(1, 2, 3)) << "it starts with the component's custom colours";
        // A red typed and kept: the first swatch takes it.
        ClickOn(d->RedEdit());
        PressKey(box, 'A', {ssCtrl});
        TypeText(box, u"200");
        ClickOn(d->AddButton());
        EXPECT_EQ(ColorToRGB(kept.Colors(0)), ColorToRGB(RGB(200, 0, 0)));
        // The colour kept before, picked by the mouse, and confirmed.
        const TPoint cell = kept.FormOrigin() + kept.CellRect(1).CenterPoint();
        ClickAt(box, cell.X, cell.Y);
        EXPECT_EQ(kept.Selected(), 1);
        EXPECT_EQ(d->RedEdit().Text(), u"1");
        EXPECT_EQ(d->BlueEdit().Text(), u"3");
        ClickOn(d->OkButton());
    });
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.Color(), RGB(1, 2, 3));
    EXPECT_EQ(ColorToRGB(dialog.CustomColors()[0]), ColorToRGB(RGB(200, 0, 0)));
    EXPECT_EQ(dialog.CustomColors()[1], RGB(1, 2, 3));

    // Cancelled: the colour stays, the colours kept meanwhile stay kept.
    WhenModalShown([&](TCustomForm& box) {
        auto* d = dynamic_cast<TColorDialogForm*>(&box);
        ASSERT_NE(d, nullptr);
        ClickOn(d->GreenEdit());
        PressKey(box, 'A', {ssCtrl});
        TypeText(box, u"99");
        ClickOn(d->AddButton());
        PressKey(box, VK_ESCAPE);
    });
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(dialog.Color(), RGB(1, 2, 3));
    EXPECT_EQ(ColorToRGB(dialog.CustomColors()[0]), ColorToRGB(RGB(1, 99, 3)))
        << "a new dialog keeps from the first swatch on";
}

}  // namespace
