// Fonts, pens and brushes as published objects: defaults, change notification, size arithmetic.
#include <gtest/gtest.h>

#include <functional>

#include "framework/graphics/fonts.h"
#include "framework/graphics/graphics.h"

using namespace korvane;

// Each object's published properties are walked through its class. A property whose stored
// predicate says "not stored" is skipped, because only stored properties are expected to sit at
// their declared default.
TEST(GraphicsObjects, FreshObjectsMatchTheirDeclaredDefaults) {
    const TFont font;
    const TPen pen;
    const TBrush brush;
    const std::pair<const TPersistent*, const char*> objects[] = {{&font, "TFont"}, {&pen, "TPen"}, {&brush, "TBrush"}};
    for (const auto& [obj, name] : objects) {
        EXPECT_EQ(obj->ClassName(), name);
        for (const TPropInfo* p : obj->ClassType().Properties()) {
            if (p->stored && !p->stored(*obj)) continue;
            EXPECT_TRUE(p->IsDefault(*obj)) << name << "." << p->name;
        }
    }
    // Size is looked up by name because the loop above skips it: a fresh font reports Size as not
    // stored.
    const TPropInfo* size = TFont::StaticClass().FindProperty("Size");
    ASSERT_NE(size, nullptr);
    EXPECT_FALSE(size->stored(font));
}

TEST(GraphicsObjects, ChangedOnlyWhenAValueReallyChanges) {
    TFont font;
    TPen pen;
    TBrush brush;
    // One counter is shared by all three objects' OnChange handlers and is reset before each step,
    // so a step's count covers only that step.
    int changes = 0;
    for (TGraphicsObject* o : std::initializer_list<TGraphicsObject*>{&font, &pen, &brush})
        o->OnChange = [&] { ++changes; };

    struct Step {
        const char* what;
        std::function<void()> act;
        int expectedChanges;
    };
    // The steps run in order and depend on each other. "Font size giving the same height" relies
    // on the earlier height -11: size 8 gives 8 x 96 / 72 = 10.67, which rounds to 11. The brush
    // steps first make the brush clear, so setting its unchanged colour then counts as a change.
    const Step steps[] = {
        {"font name, same", [&] { font.SetName("MS Sans Serif"); }, 0},
        {"font name", [&] { font.SetName("Arial"); }, 1},
        {"font height, same", [&] { font.SetHeight(-11); }, 0},
        {"font size giving the same height", [&] { font.SetSize(8); }, 0},
        {"font size", [&] { font.SetSize(10); }, 1},
        {"font style", [&] { font.SetStyle({fsBold}); }, 1},
        {"font colour, same", [&] { font.SetColor(clWindowText); }, 0},
        {"font charset", [&] { font.SetCharset(ANSI_CHARSET); }, 1},
        {"pen width 0 is 1, the default", [&] { pen.SetWidth(0); }, 0},
        {"pen width", [&] { pen.SetWidth(2); }, 1},
        {"pen style", [&] { pen.SetStyle(psDot); }, 1},
        {"pen colour, same", [&] { pen.SetColor(clBlack); }, 0},
        {"brush colour, same", [&] { brush.SetColor(clWhite); }, 0},
        {"brush style", [&] { brush.SetStyle(bsClear); }, 1},
        {"brush colour, same, makes a clear brush solid", [&] { brush.SetColor(clWhite); }, 1},
        {"brush colour", [&] { brush.SetColor(clRed); }, 1},
    };
    for (const Step& s : steps) {
        changes = 0;
        s.act();
        EXPECT_EQ(changes, s.expectedChanges) << s.what;
    }
    // The clear brush was turned solid again by the colour step, not by a style call.
    EXPECT_EQ(brush.Style(), bsSolid);
    // Width 0 was taken as the default 1 and fired nothing, so only the later width 2 remains.
    EXPECT_EQ(pen.Width(), 2);
}

TEST(GraphicsObjects, FontSizeAndHeightConvertAt96PixelsPerInch) {
    struct Case {
        int height, size;
    };
    // Points = pixels x 72 / 96, rounded: 13 -> 9.75 -> 10, 11 -> 8.25 -> 8, 16 -> 12.
    for (const Case c : {Case{-13, 10}, Case{-11, 8}, Case{-16, 12}, Case{-12, 9}, Case{-14, 11}}) {
        TFont f;
        // Halves round up. For example, -14 gives 14 x 72 / 96 = 10.5, and the test expects 11.
        f.SetHeight(c.height);
        EXPECT_EQ(f.Size(), c.size) << c.height;
    }
    // Pixels = -points x 96 / 72, rounded.
    for (const Case c : {Case{-12, 9}, Case{-13, 10}, Case{-11, 8}, Case{-19, 14}}) {
        TFont f;
        // Size 14 gives 14 x 96 / 72 = 18.67, stored as height -19. The negative sign marks a
        // character height.
        f.SetSize(c.size);
        EXPECT_EQ(f.Height(), c.height) << c.size;
    }
    // A cell height: Liberation Sans's 15-pixel cell holds a 13-pixel character, 10 points.
    TFont cell;
    cell.SetName("Arial");
    // A positive height is read as a cell height, so it goes through a different conversion from
    // the negative heights above.
    cell.SetHeight(15);
    EXPECT_EQ(cell.Size(), 10);
}

TEST(GraphicsObjects, FontInstanceFollowsEveryFaceChange) {
    TFont f;
    f.SetName("Arial");
    f.SetHeight(-13);
    const TFontInstance* first = &f.Instance();
    // The instance is found by name and height. Asking again, or asking GetFontInstance for the
    // same key, yields the very same object.
    EXPECT_EQ(&f.Instance(), first);
    EXPECT_EQ(first, &GetFontInstance({"Arial", -13}));
    // Each face change (height, style, name) must swap the instance for another one.
    f.SetHeight(-20);
    EXPECT_EQ(f.Instance().EmPixels(), 20);
    f.SetStyle({fsBold});
    EXPECT_NE(f.Instance().FaceFile().find("Bold"), std::string::npos);
    f.SetName("Courier New");
    EXPECT_NE(f.Instance().FaceFile().find("LiberationMono-Bold"), std::string::npos);

    TFont copy;
    copy.Assign(f);
    EXPECT_TRUE(copy.Equals(f));
    // After Assign the copy resolves to the same shared instance. Colour then separates the two
    // fonts for Equals.
    EXPECT_EQ(&copy.Instance(), &f.Instance());
    copy.SetColor(clRed);
    EXPECT_FALSE(copy.Equals(f));
}

TEST(GraphicsObjects, FontAssignIsOneChangeAndRefusesOtherClasses) {
    TFont a, b;
    b.SetName("Arial");
    b.SetHeight(15);
    b.SetStyle({fsItalic});
    int changes = 0;
    a.OnChange = [&] { ++changes; };
    // Assign copies three differing properties but must fire OnChange once, not once per property.
    a.Assign(b);
    EXPECT_EQ(changes, 1);
    // Going through Size would turn the 15-pixel cell into 10 points, and that converts back to
    // -13, not 15.
    EXPECT_EQ(a.Height(), 15);  // not rounded through Size
    // Assigning equal values again must fire nothing.
    a.Assign(b);
    EXPECT_EQ(changes, 1);
    TPen pen;
    EXPECT_THROW(a.Assign(pen), Exception);
}
