// The tool button: where its picture goes (held down, down for good, beside a caption), its
// disabled look, and ShowActionCaption.
#include <gtest/gtest.h>

#include "components/buttons/Zrimagelist.h"
#include "components/buttons/Zrspeedbutton.h"
#include "components/labels/Zractionlist.h"
#include "framework/core/streaming.h"
#include "tests/support/kit.h"
#include "tests/support/png_files.h"

using namespace korvane;

namespace {

// Every button's top left corner in form coordinates, used to turn button coordinates into frame
// ones.
constexpr int X0 = 10, Y0 = 10;

// Every pixel tells where in the picture it is (red 200, green 10 x column, blue 10 x row).
TBitmap Located(int w, int h) {
    // Channels step by 10 per pixel, so a 16 x 16 picture reaches 150 in green and blue, still
    // within a byte.
    return MakeExpected(w, h, [](int x, int y) { return Argb(255, 200, 10 * x, 10 * y); });
}

class ZRSpeedButton : public ::testing::Test {
protected:
    void SetUp() override {
        UseHeadless();
        form = std::make_unique<TForm>(nullptr);
        form->SetColor(clBtnFace);
        form->SetClientSize(200, 60);
        button = Make(X0, 30);
        form->Show();
    }
    void TearDown() override { SaveFrameIfFailed(form->BackBuffer(), "zrspeedbutton"); }

    // Each button is 30 px high, holds a Located 16 x 16 picture, and is owned by the form.
    TZRSpeedButton* Make(int x, int width) {
        auto* b = new TZRSpeedButton(form.get());
        b->SetParent(form.get());
        b->SetBounds(x, Y0, width, 30);
        TPngPicture png;
        png.SetBitmap(Located(16, 16));
        b->SetPngImage(&png);
        return b;
    }
    // A pixel counts as part of the picture when its red is 200 and its green and blue are
    // multiples of 10. Subtracting the encoded column and row gives the picture's origin. For
    // example, green 30 and blue 50 at (10, 12) give (7, 7). The last match wins, and the result
    // is empty when nothing matches.
    std::optional<TPoint> PictureOrigin(const TControl& b) {
        const TBitmap& frame = Frame(*form);
        std::optional<TPoint> origin;
        for (int y = 0; y < b.Height(); ++y)
            for (int x = 0; x < b.Width(); ++x) {
                const std::uint32_t c = RGBAt(frame, b.Left() + x, b.Top() + y);
                if (GetRValue(c) != 200 || GetGValue(c) % 10 || GetBValue(c) % 10) continue;
                origin = TPoint{x - GetGValue(c) / 10, y - GetBValue(c) / 10};
            }
        return origin;
    }
    TPoint Centre(const TControl& b) const { return {b.Left() + b.Width() / 2, b.Top() + b.Height() / 2}; }

    std::unique_ptr<TForm> form;
    TZRSpeedButton* button = nullptr;
};

TEST_F(ZRSpeedButton, PictureCentredAndShiftedOnlyWhileHeld) {
    // (30 - 16) / 2 = 7 on both axes.
    EXPECT_EQ(PictureOrigin(*button), (TPoint{7, 7}));
    const TPoint c = Centre(*button);
    PressMouse(*form, c.X, c.Y);
    EXPECT_EQ(button->State(), bsDown);
    // While held down, the picture moves 1 px right and 1 px down.
    EXPECT_EQ(PictureOrigin(*button), (TPoint{8, 8}));
    ReleaseMouse(*form, c.X, c.Y);
    EXPECT_EQ(PictureOrigin(*button), (TPoint{7, 7}));

    // Grouped: after the click it stays down, and its picture stays in place.
    button->SetGroupIndex(1);
    // With group index 1, the click latches the button in bsExclusive. Unlike the held state, this
    // leaves the picture unshifted.
    ClickOn(*button);
    EXPECT_EQ(button->State(), bsExclusive);
    EXPECT_EQ(PictureOrigin(*button), (TPoint{7, 7}));
}

TEST_F(ZRSpeedButton, PictureBesideTheCaption) {
    button->SetBounds(X0, Y0, 100, 30);
    for (const char16_t* caption : {u"Bold", u"Page 12", u"W"}) {
        button->SetCaption(caption);
        TCanvas measure;
        // The caption is measured with the button's own font, so its width matches the drawn text.
        measure.Font().Assign(button->Font());
        const int width = measure.TextWidth(WideString(caption));
        // For a caption 24 px wide: (100 - 24) / 2 - 8 - 10 = 20. The row stays 7 because the
        // height is unchanged.
        EXPECT_EQ(PictureOrigin(*button), (TPoint{(100 - width) / 2 - 8 - 10, 7})) << width;
    }
}

TEST_F(ZRSpeedButton, DisabledWithBothOptionsIsHalfTransparentAndGrey) {
    TPngPicture png;
    // An opaque, pure red picture, so the grey and blend steps have known inputs.
    png.SetBitmap(TBitmap(16, 16, Argb(255, 255, 0, 0)));
    button->SetPngImage(&png);
    button->SetPngOptions({pngBlendWhenDisabled, pngGrayWhenDisabled});
    button->SetEnabled(false);
    const std::uint32_t face = ColorToRGB(clBtnFace);
    // Alpha (255 + 1) / 2 = 128; grey round(0.30 x 255) = 77; over the face.
    auto ch = [](unsigned s, unsigned d) { return (s * 128 + d * 127 + 127) / 255; };
    // Red goes in the low byte, green shifted by 8 and blue by 16, matching what RGBAt returns.
    const std::uint32_t expected = ch(77, GetRValue(face)) | ch(77, GetGValue(face)) << 8 | ch(77, GetBValue(face)) << 16;
    // The picture's centre: button at X0 and Y0, picture origin 7, plus half of 16.
    EXPECT_EQ(RGBAt(Frame(*form), X0 + 7 + 8, Y0 + 7 + 8), expected);
}

TEST_F(ZRSpeedButton, ShowActionCaptionOffKeepsTheCaptionButTakesTheRest) {
    auto* images = new TZRImageList(form.get());
    TPngPicture png;
    png.SetBitmap(TBitmap(16, 16, Argb(255, 0, 0, 128)));
    images->AddPng(png);
    auto* actions = new TZRActionList(form.get());
    actions->SetImages(images);
    auto* action = new TAction(form.get());
    action->SetActionList(actions);
    action->SetCaption(u"Bold");
    action->SetHint(u"Bold text");
    action->SetEnabled(false);
    action->SetImageIndex(0);

    // Each pass first resets action, picture, caption and enabled state, so both passes start
    // alike.
    for (bool show : {false, true}) {
        SCOPED_TRACE(show);
        button->SetAction(nullptr);
        button->SetPngImage(nullptr);
        button->SetCaption(u"");
        button->SetEnabled(true);
        button->SetShowActionCaption(show);
        button->SetAction(action);
        // Only the caption depends on ShowActionCaption. Hint, Enabled and the image come from the
        // action either way.
        EXPECT_EQ(button->Caption(), show ? u"Bold" : u"");
        EXPECT_EQ(button->Hint(), u"Bold text");
        EXPECT_FALSE(button->Enabled());
        EXPECT_TRUE(button->ImageFromAction());
        // The image list's dark blue entry, taken through the action's index 0.
        EXPECT_EQ(button->PngImage()->Bitmap().Pixel(0, 0), Argb(255, 0, 0, 128));
        action->SetCaption(u"Bolder");  // later changes keep it too
        EXPECT_EQ(button->Caption(), show ? u"Bolder" : u"");
        // Restored so the next pass starts from "Bold" again.
        action->SetCaption(u"Bold");
    }
}

TEST_F(ZRSpeedButton, AnExplicitPictureSurvivesAnAction) {
    auto* images = new TZRImageList(form.get());
    TPngPicture png;
    png.SetBitmap(TBitmap(16, 16, Argb(255, 0, 0, 128)));
    images->AddPng(png);
    auto* actions = new TZRActionList(form.get());
    actions->SetImages(images);
    auto* action = new TAction(form.get());
    action->SetActionList(actions);
    action->SetImageIndex(0);
    // The button already holds the Located picture from Make, so the action's image does not
    // replace it.
    button->SetAction(action);
    EXPECT_FALSE(button->ImageFromAction());
    EXPECT_EQ(PictureOrigin(*button), (TPoint{7, 7}));  // still the located picture
}

TEST_F(ZRSpeedButton, PlaceholderInTheCanvasBrushColourAndFormFiles) {
    // With a PNG set, Glyph holds an 8 px wide placeholder in the canvas brush colour.
    const TBitmap& glyph = button->Glyph().Bitmap();
    EXPECT_EQ(glyph.Width(), 8);
    EXPECT_EQ(glyph.Pixel(0, 0), PixelFromRGB(ColorToRGB(button->Canvas().Brush().Color())));
    button->SetName("Tool");
    form->SetName("Form1");
    button->SetShowActionCaption(false);
    button->SetAlign(alTop);
    // The form is written as text. ShowActionCaption, the PNG data and Align are stored, and the
    // Glyph never is.
    const std::string text = WriteComponent(*form);
    EXPECT_NE(text.find("ShowActionCaption = False"), std::string::npos) << text;
    EXPECT_NE(text.find("PngImage.Data"), std::string::npos) << text;
    EXPECT_NE(text.find("Align = alTop"), std::string::npos) << text;
    EXPECT_EQ(text.find("Glyph"), std::string::npos) << text;
    TForm copy(nullptr);
    // Reading the text back must give the same PNG bytes and placeholder, and writing the copy
    // again must reproduce the same text.
    ReadComponent(copy, text);
    auto* read = dynamic_cast<TZRSpeedButton*>(copy.FindComponent("Tool"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->PngImage()->Data(), button->PngImage()->Data());
    EXPECT_EQ(read->Glyph().Bitmap().Width(), 8);
    EXPECT_EQ(WriteComponent(copy), text);
}

}  // namespace
