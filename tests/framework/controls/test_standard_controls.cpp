// Labels, panels, menus and image lists as the library's controls build on them.
#include <gtest/gtest.h>

#include "framework/widgets/extctrls.h"
#include "framework/controls/imglist.h"
#include "framework/controls/menus.h"
#include "framework/widgets/stdctrls.h"
#include "tests/support/kit.h"

using namespace korvane;

namespace {

// Each test gets a headless, shown form of 200 by 100 client pixels on white; after each test
// TearDown passes the form's back buffer to SaveFrameIfFailed under the name "standard-controls".
class StandardControls : public ::testing::Test {
protected:
    void SetUp() override {
        UseHeadless();
        form.SetClientSize(200, 100);
        form.SetColor(clWhite);
        form.Show();
    }
    void TearDown() override { SaveFrameIfFailed(form.BackBuffer(), "standard-controls"); }
    // Makes a label that the form both owns and parents, so it is drawn on the form's frame and
    // goes with the form; the tests never delete it.
    TLabel* Label(const WideString& caption) {
        auto* l = new TLabel(&form);
        l->SetParent(&form);
        l->SetCaption(caption);
        return l;
    }
    // Dark pixels inside a rectangle of the frame.
    TRect Ink(TRect r) {
        const TBitmap& f = Frame(form);
        // The box starts inverted, left past right and top past bottom, so the first dark pixel
        // sets all four sides, and with none found it stays inverted. For r = {0, 0, 200, 60} it
        // starts at {200, 60, -1, -1}, and a lone dark pixel at (170, 50) turns it into {170, 50,
        // 170, 50}: right and bottom are inclusive.
        TRect box{r.Right, r.Bottom, r.Left - 1, r.Top - 1};
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x)
                if (GetRValue(RGBAt(f, x, y)) < 100) {
                    box.Left = std::min(box.Left, x), box.Right = std::max(box.Right, x);
                    box.Top = std::min(box.Top, y), box.Bottom = std::max(box.Bottom, y);
                }
        return box;
    }
    TForm form{nullptr};
};

TEST_F(StandardControls, LabelAutoSizesToItsTextAndWrapsWhenAsked) {
    TLabel* l = Label(u"Hello world");
    TCanvas measure;
    // A separate canvas given the label's font yields the widths and heights the auto-sized label
    // must match.
    measure.Font().Assign(l->Font());
    EXPECT_EQ(l->Width(), measure.TextWidth(WideString(u"Hello world")));
    EXPECT_EQ(l->Height(), measure.TextHeight(WideString(u"Wp")));
    l->SetCaption(u"&Save");  // the accelerator's ampersand is not shown
    EXPECT_EQ(l->Width(), measure.TextWidth(WideString(u"Save")));
    l->SetWordWrap(true);
    l->SetWidth(40);
    l->SetCaption(u"one two three four");
    EXPECT_EQ(l->Width(), 40);
    // Four words in 40 pixels must take at least three lines; the exact count depends on the font,
    // so only a lower bound is checked.
    EXPECT_GE(l->Height(), 3 * measure.TextHeight(WideString(u"Wp")));
}

TEST_F(StandardControls, LabelAlignmentLayoutAndTransparency) {
    form.SetColor(clYellow);
    TLabel* l = Label(u"ab");
    l->SetAutoSize(false);
    // The label covers 200 by 60 from the origin; right and bottom alignment must put the text
    // past x 150 and y 40, while (5, 5), inside the label but away from the text, shows the
    // label's white until it turns transparent.
    l->SetBounds(0, 0, 200, 60);
    l->SetColor(clWhite);
    l->SetAlignment(taRightJustify);
    l->SetLayout(tlBottom);
    TRect ink = Ink({0, 0, 200, 60});
    EXPECT_GT(ink.Left, 150);
    EXPECT_GT(ink.Top, 40);
    EXPECT_EQ(RGBAt(Frame(form), 5, 5), ColorToRGB(clWhite));
    l->SetTransparent(true);
    EXPECT_EQ(RGBAt(Frame(form), 5, 5), ColorToRGB(clYellow)) << "a transparent label shows its parent";
    l->SetAlignment(taCenter);
    l->SetLayout(tlCenter);
    ink = Ink({0, 0, 200, 60});
    // Centred text should have its ink box centred on the label's middle, (100, 30), within 3
    // pixels across and 4 down.
    EXPECT_NEAR((ink.Left + ink.Right) / 2, 100, 3);
    EXPECT_NEAR((ink.Top + ink.Bottom) / 2, 30, 4);
}

TEST_F(StandardControls, PanelBevelsAreRaisedOrLowered) {
    auto* p = new TPanel(&form);
    p->SetParent(&form);
    // The panel covers pixels 10 to 59 across and 10 to 39 down, so (10, 10) is its top-left
    // corner, (59, 39) its bottom-right corner and (30, 25) a point inside the bevel; a new panel
    // shows highlight top-left and shadow bottom-right, and a lowered outer bevel swaps them.
    p->SetBounds(10, 10, 50, 30);
    const TBitmap& raised = Frame(form);
    EXPECT_EQ(RGBAt(raised, 10, 10), ColorToRGB(clBtnHighlight));
    EXPECT_EQ(RGBAt(raised, 59, 39), ColorToRGB(clBtnShadow));
    EXPECT_EQ(RGBAt(raised, 30, 25), ColorToRGB(clBtnFace));
    p->SetBevelOuter(bvLowered);
    const TBitmap& lowered = Frame(form);
    EXPECT_EQ(RGBAt(lowered, 10, 10), ColorToRGB(clBtnShadow));
    EXPECT_EQ(RGBAt(lowered, 59, 39), ColorToRGB(clBtnHighlight));
}

TEST_F(StandardControls, MenuShortcutsRunEnabledVisibleItems) {
    auto* menu = new TMainMenu(&form);
    auto* file = new TMenuItem(&form);
    auto* save = new TMenuItem(&form);
    save->SetName("Save1");
    menu->Items().Add(file);
    file->Add(save);
    save->SetShortCut(ShortCut('S', {ssCtrl}));
    int clicks = 0;
    save->OnClick = TNotifyEvent([&](TObject*) { ++clicks; });
    PressKey(form, 'S', {ssCtrl});
    EXPECT_EQ(clicks, 1);
    save->SetEnabled(false);
    // No check follows this press; the count of 1 checked after the hidden-parent press covers
    // both this press and that one.
    PressKey(form, 'S', {ssCtrl});
    save->SetEnabled(true);
    file->SetVisible(false);
    PressKey(form, 'S', {ssCtrl});
    EXPECT_EQ(clicks, 1);
    delete file;  // takes its sub-item with it
    EXPECT_EQ(menu->Items().Count(), 0);
    // save was owned by the form, yet deleting its parent item freed it, so the form no longer
    // finds it by name.
    EXPECT_EQ(form.FindComponent("Save1"), nullptr);
}

TEST_F(StandardControls, ImageListDrawsEntriesByIndexGreyWhenDisabled) {
    auto* list = new TImageList(&form);
    list->SetWidth(4);
    list->SetHeight(4);
    // Adding returns the new entry's index, 0 for the first.
    EXPECT_EQ(list->Add(TBitmap(8, 8, 0xFFFF0000)), 0);  // cut to the list's size
    EXPECT_EQ(list->Count(), 1);
    EXPECT_EQ(list->Image(0).Width(), 4);
    TBitmap target(10, 10, 0xFFFFFFFF);
    TCanvas c(target);
    list->Draw(c, 2, 2, 0);
    // Drawing entry 0 at (2, 2) fills pixels 2 to 5 each way, so (6, 6) keeps the target's colour.
    EXPECT_EQ(target.Pixel(2, 2), 0xFFFF0000u);
    EXPECT_EQ(target.Pixel(6, 6), 0xFFFFFFFFu);
    // The final false draws the entry disabled: the pixel checked must have equal red, green and
    // blue.
    list->Draw(c, 6, 0, 0, false);
    std::uint32_t grey = RGBFromPixel(target.Pixel(6, 0));
    EXPECT_EQ(GetRValue(grey), GetGValue(grey));
    EXPECT_EQ(GetGValue(grey), GetBValue(grey));
    list->Draw(c, 0, 0, 5);  // out of range: nothing
    EXPECT_EQ(target.Pixel(0, 0), 0xFFFFFFFFu);
}

}  // namespace
