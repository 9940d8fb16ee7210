// Sizes and numbers at the ends of their range, from form files and from code: no overflow, no
// window or picture that a few lines of a file can make gigabytes large, and refusals that say
// where.
#include <gtest/gtest.h>

#include <climits>

#include "framework/controls/imglist.h"
#include "framework/core/streaming.h"
#include "framework/widgets/buttons.h"
#include "framework/widgets/extctrls.h"
#include "tests/support/extremes.h"
#include "tests/support/kit.h"

using namespace korvane;

namespace {

class FrameworkClass : public ::testing::TestWithParam<std::string> {};

TEST_P(FrameworkClass, TakesEveryIntegerPropertyAtTheEndsOfItsRange) {
    const TClassInfo* info = FindClass(GetParam());
    ASSERT_NE(info, nullptr);
    SweepExtremeValues(*info);
}

INSTANTIATE_TEST_SUITE_P(Extremes, FrameworkClass, ::testing::ValuesIn(CreatableClassNames(false)),
                         [](const auto& param) { return param.param; });

TEST(Extremes, AClientSizeAtTheEndOfIntGivesTheLargestWindow) {
    UseHeadless();
    TForm form(nullptr);
    form.SetClientSize(INT_MAX, INT_MAX);
    EXPECT_EQ(form.ClientWidth(), kMaxWindowSize);
    EXPECT_EQ(form.ClientHeight(), kMaxWindowSize);
    form.SetBounds(0, 0, 40000, 40000);
    EXPECT_EQ(form.Width(), kMaxWindowSize) << "set from code, a window is cut to the largest size";
    form.SetClientSize(-5, INT_MIN);
    EXPECT_EQ(form.ClientWidth(), 0);
    EXPECT_EQ(form.ClientHeight(), 0);
}

TEST(Extremes, AProgressBarOverTheWholeIntRangeFillsInProportion) {
    UseHeadless();
    TForm form(nullptr);
    form.SetClientSize(220, 40);
    form.SetColor(clWhite);
    auto* bar = new TProgressBar(&form);
    bar->SetParent(&form);
    bar->SetBounds(10, 10, 200, 20);
    bar->SetMin(INT_MIN);
    bar->SetMax(INT_MAX);
    bar->SetPosition(0);  // half way
    const std::uint32_t filled = ColorToRGB(clHighlight);
    const TBitmap& frame = Frame(form);
    EXPECT_EQ(RGBAt(frame, 10 + 50, 20), filled);
    EXPECT_NE(RGBAt(frame, 10 + 150, 20), filled);
    bar->SetStep(INT_MAX);
    bar->StepIt();
    bar->StepIt();
    EXPECT_EQ(bar->Position(), INT_MAX) << "steps stop at the end of the range";
    EXPECT_EQ(RGBAt(Frame(form), 10 + 150, 20), filled);
    SaveFrameIfFailed(frame, "progress-int-range");
}

TEST(Extremes, ButtonMarginsAndSpacingsAtTheEndOfIntKeepGlyphAndCaptionInOrder) {
    const TRect client{2, 2, 73, 23};
    const TSize glyph{16, 16}, text{30, 13};
    for (int margin : {INT_MAX, kMaxWindowSize, 4, -1})
        for (int spacing : {INT_MAX, kMaxWindowSize, 4})
            for (TButtonLayout layout : {blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom}) {
                SCOPED_TRACE("margin " + std::to_string(margin) + ", spacing " + std::to_string(spacing) + ", layout " +
                             std::to_string(int(layout)));
                const TButtonContent at = LayoutButtonContent(client, glyph, text, layout, margin, spacing);
                // Along the layout's axis the glyph and the caption keep their order, however far
                // apart (unless both are pinned at an end of int): nothing wraps around.
                const bool horizontal = layout == blGlyphLeft || layout == blGlyphRight;
                const std::int64_t g = horizontal ? at.Glyph.X : at.Glyph.Y, t = horizontal ? at.Text.X : at.Text.Y;
                if (layout == blGlyphLeft || layout == blGlyphTop)
                    EXPECT_TRUE(t >= g + (horizontal ? glyph.cx : glyph.cy) || t == INT_MAX) << g << ", " << t;
                else
                    EXPECT_TRUE(g >= t + (horizontal ? text.cx : text.cy) || t == INT_MIN) << g << ", " << t;
                // A margin larger than the button puts the glyph outside it, on its side.
                if (margin >= kMaxWindowSize) {
                    if (layout == blGlyphLeft) EXPECT_GE(at.Glyph.X, client.Right);
                    if (layout == blGlyphRight) EXPECT_LE(at.Glyph.X + glyph.cx, client.Left);
                }
            }

    UseHeadless();
    TForm form(nullptr);
    form.SetClientSize(100, 40);
    auto* button = new TBitBtn(&form);
    button->SetParent(&form);
    button->SetBounds(0, 0, 75, 25);
    button->SetCaption(u"Go");
    TBitmap blue(16, 16, 0xFF0000FFu);
    blue.SetPixel(0, 15, 0xFFFFFFFFu);  // the bottom-left colour is the transparent one
    button->SetGlyph(blue);
    button->SetMargin(INT_MAX);
    button->SetSpacing(INT_MAX);
    EXPECT_EQ(button->Margin(), kMaxWindowSize);
    EXPECT_EQ(button->Spacing(), kMaxWindowSize);
    const TBitmap& frame = Frame(form);
    for (int x = 2; x < 73; ++x) EXPECT_NE(RGBAt(frame, x, 12), 0x00FF0000u) << "no glyph inside the button at " << x;
}

// A form file that asks for a window, a control or an image list larger than any screen is
// refused where it asks, before anything of that size exists.
TEST(Extremes, FormFilesAskingForHugeSizesAreRefusedAtTheValue) {
    UseHeadless();
    struct Case {
        const char* text;
        int line, column;
        const char* property;
    };
    const Case cases[] = {
        {"object F: TForm\n  ClientWidth = 40000\n  ClientHeight = 40000\nend\n", 2, 17, "ClientWidth"},
        {"object F: TForm\n  ClientWidth = 300\n  ClientHeight = 2147483647\nend\n", 3, 18, "ClientHeight"},
        {"object F: TForm\n  ClientHeight = 8193\nend\n", 2, 18, "ClientHeight"},
        {"object F: TForm\n  object P: TPanel\n    Height = 100000\n  end\nend\n", 3, 14, "Height"},
        {"object F: TForm\n  object I: TImageList\n    Width = 1048577\n  end\nend\n", 3, 13, "Width"},
        {"object F: TForm\n  object B: TBitBtn\n    Margin = 2147483647\n  end\nend\n", 3, 14, "Margin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            ReadNewComponent(c.text, "huge.form");
            ADD_FAILURE() << "read";
        } catch (const EFormError& e) {
            EXPECT_EQ(e.Line(), c.line);
            EXPECT_EQ(e.Column(), c.column);
            EXPECT_EQ(e.Reason(), std::string("value out of range for ") + c.property + " (at most 8192)");
        }
    }
    // The largest sizes themselves are fine.
    auto form = ReadNewComponent("object F: TForm\n  ClientWidth = 8192\n  ClientHeight = 8192\nend\n");
    EXPECT_EQ(dynamic_cast<TForm&>(*form).ClientWidth(), kMaxWindowSize);
}

TEST(Extremes, AnImageListSetFromCodeStaysWithinThePictureCap) {
    TImageList list(nullptr);
    list.SetWidth(1048577);
    list.SetHeight(INT_MAX);
    EXPECT_EQ(list.Width(), kMaxWindowSize);
    EXPECT_EQ(list.Height(), kMaxWindowSize);
    list.SetHeight(16);
    list.Add(TBitmap(4, 4, 0xFF00FF00u));
    EXPECT_EQ(list.Image(0).Width(), kMaxWindowSize);
}

}  // namespace
