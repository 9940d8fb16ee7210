// Sizes at the ends of their range, from form files and from code: no window or picture that a
// few lines of a file can make gigabytes large, and refusals that say where.
#include <gtest/gtest.h>

#include "framework/controls/imglist.h"
#include "framework/core/streaming.h"
#include "tests/support/kit.h"

using namespace korvane;

namespace {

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
