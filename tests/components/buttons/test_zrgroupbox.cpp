// The library's group box: a rounded frame in a colour that stands out from the box's, a caption in
// a colour matched to the desktop's scheme, and children inside the frame.
#include <gtest/gtest.h>

#include "components/buttons/Zrgroupbox.h"
#include "framework/graphics/fonts.h"
#include "framework/widgets/stdctrls.h"
#include "tests/support/kit.h"

using namespace korvane;

namespace {

class ZRGroupBox : public ::testing::Test {
protected:
    void SetUp() override {
        UseHeadless();
        form.SetClientSize(300, 200);
        form.SetColor(clWhite);
        box = new TZRGroupBox(&form);
        box->SetParent(&form);
        // The box fills 200 x 100 from the form's origin, so frame coordinates in the tests are
        // form coordinates.
        box->SetBounds(0, 0, 200, 100);
        box->SetCaption(u"Settings");
        form.Show();
    }
    void TearDown() override {
        SaveFrameIfFailed(form.BackBuffer(), "zrgroupbox");
        // Drops the scheme that UseActiveCaption may have installed, so later tests see the
        // default colours.
        SetColorScheme(nullptr);
    }
    void UseActiveCaption(std::uint32_t rgb) {
        // Copies the default scheme and changes one entry. The copy lives in the fixture because
        // SetColorScheme is given a pointer to it. Invalidate repaints the box with the new
        // colour.
        scheme = DefaultColorScheme();
        scheme[2] = rgb;  // clActiveCaption
        SetColorScheme(&scheme);
        box->Invalidate();
    }
    // Where the frame's top line starts: the corner's rounding ends there.
    int TopLineStart() {
        // Scans row 7, the frame's top line, from x = 8 for the first pixel not in the box's
        // colour. It returns -1 if none is found before x = 100.
        const TBitmap& f = Frame(form);
        const std::uint32_t background = ColorToRGB(box->Color());
        for (int x = 8; x < 100; ++x)
            if (RGBAt(f, x, 7) != background) return x;
        return -1;
    }
    bool CaptionHas(std::uint32_t rgb) {
        const TBitmap& f = Frame(form);
        // Searches the band where the caption text is drawn for any pixel exactly in rgb.
        for (int y = 0; y < 14; ++y)
            for (int x = 18; x < 80; ++x)
                if (RGBAt(f, x, y) == rgb) return true;
        return false;
    }

    TForm form{nullptr};
    TZRGroupBox* box = nullptr;
    TColorScheme scheme{};
};

TEST_F(ZRGroupBox, TheCaptionColourAndCornersFollowTheActiveCaptionColour) {
    struct Case {
        std::uint32_t activeCaption, caption;
        int corner;
    };
    int startFor9 = -1, startFor6 = -1;
    // Each case pairs an active caption colour with the caption colour and corner size it should
    // give. The last case shows that an unlisted colour is used unchanged with corner 9.
    for (Case c : {Case{0x00C0C0C0, 0x00D54600, 9}, Case{0x0069A18B, 0x000A5499, 9}, Case{0x00D1B499, 0x00503C32, 6},
                   Case{0x00123456, 0x00123456, 9} /* any other: the active caption colour itself */}) {
        UseActiveCaption(c.activeCaption);
        EXPECT_EQ(ColorToRGB(TZRGroupBox::CaptionColor()), c.caption) << std::hex << c.activeCaption;
        EXPECT_EQ(TZRGroupBox::CornerSize(), c.corner);
        EXPECT_TRUE(CaptionHas(c.caption)) << std::hex << c.activeCaption;
        (c.corner == 6 ? startFor6 : startFor9) = TopLineStart();
    }
    // startFor9 ends up holding the result of the last case with corner 9.
    EXPECT_GT(startFor6, 8) << "rounded";
    EXPECT_LT(startFor6, startFor9) << "a smaller corner lets the straight line start sooner";
}

TEST_F(ZRGroupBox, TheFrameStandsOutFromTheParentsColour) {
    struct Case {
        TColor parent, frame;
    };
    // The frame colour contrasts with the parent's: clBtnShadow and clBtnFace swap, and white gets
    // black.
    for (Case c : {Case{clBtnFace, clBtnShadow}, Case{clWhite, clBlack}, Case{clBtnShadow, clBtnFace}}) {
        form.SetColor(c.parent);
        EXPECT_EQ(box->Color(), c.parent) << "the box takes its parent's colour";
        const TBitmap& f = Frame(form);
        // Samples the left side at x = 8 and the bottom line at y = 99 of the 200 x 100 box, and
        // the inside at (100, 50).
        EXPECT_EQ(RGBAt(f, 8, 50), ColorToRGB(c.frame)) << "left side, on " << std::hex << c.parent;
        EXPECT_EQ(RGBAt(f, 100, 99), ColorToRGB(c.frame)) << "bottom";
        EXPECT_EQ(RGBAt(f, 100, 50), ColorToRGB(c.parent)) << "filled with the box's colour";
    }
}

TEST_F(ZRGroupBox, TheCaptionCoversTheFrameAndAnEmptyOneLeavesNoGap) {
    form.SetColor(clWhite);
    auto frameRun = [&] {
        const TBitmap& f = Frame(form);
        int n = 0;
        // Counts black pixels on row 7 from x = 20 to 59. A full 40 means the line is unbroken.
        for (int x = 20; x < 60; ++x) n += RGBAt(f, x, 7) == ColorToRGB(clBlack);
        return n;
    };
    EXPECT_LT(frameRun(), 40) << "the caption's background covers the line";
    box->SetCaption(u"");
    EXPECT_EQ(frameRun(), 40);
}

TEST_F(ZRGroupBox, ChildrenLieInsideTheFrameBelowTheCaption) {
    auto* label = new TLabel(&form);
    label->SetParent(box);
    label->SetBounds(0, 0, 10, 10);
    const TPoint at = label->FormOrigin();
    EXPECT_GT(at.X, 8) << "right of the frame's left side";
    // A child placed at (0, 0) ends up right of x = 8 and at least one font cell down.
    EXPECT_GE(at.Y, box->Font().Instance().CellHeight()) << "below the caption";
    const TRect area = box->ClientArea();
    EXPECT_LT(area.Right, box->Width() - 8);
    EXPECT_LT(area.Bottom, box->Height());
    // At width 10, the pixel at (9, 50) keeps the form's white, so no frame is drawn.
    box->SetWidth(10);  // too narrow for a frame: nothing drawn inside out
    const TBitmap& f = Frame(form);
    EXPECT_EQ(RGBAt(f, 9, 50), ColorToRGB(clWhite));
}

}  // namespace
