// Text through real fonts: metrics, measuring equal to drawing, styles, characters beyond
// Windows-1252, and the background rules of TextOut/TextRect.
#ifndef _WIN32
#include <fontconfig/fontconfig.h>
#endif
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "framework/core/strings.h"
#include "framework/graphics/font_files.h"
#include "framework/graphics/fonts.h"
#include "framework/graphics/graphics.h"

using namespace korvane;

namespace {

// Every picture starts opaque white, so any other pixel value counts as ink.
constexpr TPixel kWhite = 0xFFFFFFFF;

// The box of pixels that differ from white; nullopt when nothing was drawn.
std::optional<TRect> InkBox(const TBitmap& b, TPixel background = kWhite) {
    // The box starts inverted, so the first differing pixel sets all four edges. Right and Bottom
    // are exclusive, hence the + 1.
    TRect box{b.Width(), b.Height(), -1, -1};
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            if (b.Pixel(x, y) != background) {
                box.Left = std::min(box.Left, x);
                box.Top = std::min(box.Top, y);
                box.Right = std::max(box.Right, x + 1);
                box.Bottom = std::max(box.Bottom, y + 1);
            }
    // If Right is still -1, no pixel differed.
    if (box.Right < 0) return std::nullopt;
    return box;
}

// The bitmap is declared before the canvas, so it is built before the canvas that draws into it.
struct TextPicture {
    TBitmap bitmap{200, 40, kWhite};
    TCanvas canvas{bitmap};

    // The brush is cleared so that only glyph ink changes pixels. Tests that check the background
    // fill set their own brush.
    explicit TextPicture(const char* font = "Arial", int height = -13, TFontStyles style = {}) {
        canvas.Font().SetName(font);
        canvas.Font().SetHeight(height);
        canvas.Font().SetStyle(style);
        canvas.Font().SetColor(clBlack);
        canvas.Brush().SetStyle(bsClear);
    }
};

// Reports whether any installed font covers cp, so the ideograph checks can be skipped on machines
// without such a font.
bool SomeFontHas(char32_t cp) {
#ifdef _WIN32
    return LocateFallbackFace("Arial", false, false, cp).has_value();
#else
    // Every fontconfig object created here is destroyed below. The font set may be null, so it is
    // freed only when present.
    FcPattern* pattern = FcPatternCreate();
    FcCharSet* chars = FcCharSetCreate();
    FcCharSetAddChar(chars, cp);
    FcPatternAddCharSet(pattern, FC_CHARSET, chars);
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, nullptr);
    FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
    const bool found = fonts && fonts->nfont > 0;
    if (fonts) FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcCharSetDestroy(chars);
    FcPatternDestroy(pattern);
    return found;
#endif
}

}  // namespace

TEST(Fonts, ArialIsLiberationSansWithWindowsMetrics) {
    // A lower-case family name also resolves, and the bold and italic flags select the Liberation
    // face.
    EXPECT_NE(ResolveFontFile("Arial", false, false).find("LiberationSans-Regular"), std::string::npos);
    EXPECT_NE(ResolveFontFile("ms sans serif", true, false).find("LiberationSans-Bold"), std::string::npos);
    EXPECT_NE(ResolveFontFile("Courier New", false, true).find("LiberationMono-Italic"), std::string::npos);

    // Liberation Sans: 2048 units per em, usWinAscent 1854, usWinDescent 434.
    struct Case {
        int height, em, ascent, descent;
    };
    // The 2288 in the cell case is usWinAscent + usWinDescent (1854 + 434). A positive height
    // scales the em by that whole cell.
    const Case cases[] = {
        {-13, 13, 12, 3},  // 11.77 -> 12, 2.75 -> 3: a 15-pixel cell
        {-11, 11, 10, 2},  // 9.96 -> 10, 2.33 -> 2
        {15, 13, 12, 3},   // a cell of 15: em = 15 x 2048 / 2288 = 13.4 -> 13
        {-16, 16, 14, 3},  // 14.48 -> 14, 3.39 -> 3
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        const TFontInstance& f = GetFontInstance({"Arial", c.height});
        EXPECT_EQ(f.EmPixels(), c.em);
        EXPECT_EQ(f.Ascent(), c.ascent);
        EXPECT_EQ(f.Descent(), c.descent);
        TextPicture p("Arial", c.height);
        // TextHeight is always ascent + descent, whatever the text, including an empty string.
        EXPECT_EQ(p.canvas.TextHeight(WideString(u"Hg")), c.ascent + c.descent);
        EXPECT_EQ(p.canvas.TextHeight(WideString()), c.ascent + c.descent);
    }
}

TEST(Fonts, CapitalHIsCapHeightTallAndSitsOnTheBaseline) {
    for (int height : {-11, -13, -24}) {
        SCOPED_TRACE(height);
        TextPicture p("Arial", height);
        p.canvas.TextOut(5, 3, WideString(u"H"));
        auto ink = InkBox(p.bitmap);
        ASSERT_TRUE(ink);
        // The expected ink height is a fixed fraction of the em height, with one pixel of slack
        // for hinting.
        const double capHeight = 0.716 * -height;
        EXPECT_NEAR(ink->Height(), capHeight, 1.0);
        // TextOut's y is the top of the cell, so the baseline lies ascent rows lower. An exclusive
        // ink bottom equal to it means the letter ends on the row just above.
        const int baseline = 3 + p.canvas.Font().Instance().Ascent();
        EXPECT_EQ(ink->Bottom, baseline);
    }
}

TEST(Fonts, DrawnInkStaysInsideTheMeasuredAdvance) {
    // "W" and "k" overhang their advance and "j" starts left of it: the cell still bounds them.
    const char16_t* texts[] = {u"Hello, World", u"Cleanup...Ok", u"MW", u"iiii", u"AV To", u"jW", u"Vk"};
    for (TFontStyles style : {TFontStyles{}, TFontStyles{fsBold}}) {
        for (const char16_t* text : texts) {
            SCOPED_TRACE(WideToUtf8(text));
            TextPicture p("Arial", -13, style);
            // The width is measured before drawing, so the check compares measuring with drawing.
            const int x = 20, width = p.canvas.TextWidth(WideString(text));
            p.canvas.TextOut(x, 5, WideString(text));
            auto ink = InkBox(p.bitmap);
            ASSERT_TRUE(ink);
            EXPECT_GE(ink->Left, x);
            EXPECT_LE(ink->Right, x + width);
            // Ink must reach within 3 pixels of the advance, so the width is not padded.
            EXPECT_GE(ink->Right, x + width - 3);  // the advance is not padded
            EXPECT_GE(ink->Top, 5);
            EXPECT_LE(ink->Bottom, 5 + p.canvas.TextHeight(WideString(text)));
        }
    }
}

TEST(Fonts, WidthIsTheSumOfTheCharacterWidths) {
    // No kerning: what is measured piecewise is what is drawn in one go.
    TextPicture p;
    const WideString text = u"AVATAR To Wo";
    int sum = 0;
    // Each character is measured on its own and the widths are summed.
    for (char16_t ch : text)
        sum += p.canvas.TextWidth(WideString(1, ch));
    EXPECT_EQ(p.canvas.TextWidth(text), sum);
    EXPECT_EQ(p.canvas.TextWidth(WideString()), 0);
    // The 15 is the Arial -13 cell: ascent 12 + descent 3.
    EXPECT_EQ(p.canvas.TextExtent(text), (TSize{sum, 15}));
}

TEST(Fonts, BoldIsWiderThanRegular) {
    TextPicture regular, bold("Arial", -13, {fsBold});
    // Even a single narrow "l" must gain width in bold.
    for (const char16_t* text : {u"Cleanup...Ok", u"l", u"Driver update"}) {
        SCOPED_TRACE(WideToUtf8(text));
        EXPECT_GT(bold.canvas.TextWidth(WideString(text)), regular.canvas.TextWidth(WideString(text)));
    }
}

TEST(Fonts, ColourIsTheFontColourWhereCoverageIsFull) {
    TextPicture p("Arial", -13);
    p.canvas.Font().SetColor(clRed);
    p.canvas.TextOut(2, 2, WideString(u"HIL"));
    int solid = 0;
    for (int y = 0; y < p.bitmap.Height(); ++y)
        for (int x = 0; x < p.bitmap.Width(); ++x) {
            const TPixel px = p.bitmap.Pixel(x, y);
            if (px == 0xFFFF0000) ++solid;
            // Partial coverage only mixes red into white: green equals blue, red stays full.
            EXPECT_EQ(px & 0xFFFF0000, 0xFFFF0000u) << x << "," << y;
            EXPECT_EQ((px >> 8) & 0xFF, px & 0xFF) << x << "," << y;
        }
    EXPECT_GT(solid, 5);  // the hinted stems are fully covered
}

TEST(Fonts, CharactersBeyondWindows1252StillDraw) {
    TextPicture p;
    const WideString text = u"\u03A9\u03BB \u0416 \u65E5\u672C";  // "Ωλ Ж 日本"
    EXPECT_GT(p.canvas.TextWidth(text), 0);
    p.canvas.TextOut(2, 2, text);
    EXPECT_TRUE(InkBox(p.bitmap));

    // Each drawn character is its own glyph, not the same missing-glyph box.
    auto drawn = [](const char16_t* s) {
        TextPicture one;
        one.canvas.TextOut(0, 0, WideString(s));
        return one.bitmap;
    };
    // Two different characters must give different pictures, so they cannot both be the same
    // missing-glyph box.
    EXPECT_FALSE(drawn(u"\u03A9") == drawn(u"\u0416"));
    // The ideograph checks run only when some installed font has U+65E5.
    if (SomeFontHas(0x65E5)) {
        EXPECT_FALSE(drawn(u"\u65E5") == drawn(u"\u672C"));
        EXPECT_GE(p.canvas.TextWidth(WideString(u"\u65E5")), 10);  // ideographs are about an em wide
    }
}

TEST(Fonts, BrokenAndAstralTextDoesNotCrash) {
    TextPicture p;
    // A lone high surrogate, a lone low one, a pair (U+1D400) and control characters.
    for (const WideString& text :
         {WideString(u"a\xD800"), WideString(u"\xDC00z"), WideString(u"\U0001D400"), WideString(u"\t\r\n\0", 4)}) {
        EXPECT_GE(p.canvas.TextWidth(text), 0);
        p.canvas.TextOut(0, 0, text);
    }
    // The pair is one astral character with a real glyph advance.
    EXPECT_GT(p.canvas.TextWidth(WideString(u"\U0001D400")), 0);
}

TEST(Fonts, NarrowTextIsWindows1252) {
    TextPicture narrow, wide;
    // The bytes E9 and 80 are read as Windows-1252, matching é and € in the wide string, so both
    // bitmaps must match pixel for pixel.
    narrow.canvas.TextOut(3, 3, AnsiString("\xE9t\xE9 \x80"));
    wide.canvas.TextOut(3, 3, WideString(u"\u00E9t\u00E9 \u20AC"));
    EXPECT_TRUE(InkBox(wide.bitmap));
    EXPECT_TRUE(narrow.bitmap == wide.bitmap);
    EXPECT_EQ(narrow.canvas.TextWidth(AnsiString("\xE9t\xE9")), wide.canvas.TextWidth(WideString(u"\u00E9t\u00E9")));
    EXPECT_EQ(narrow.canvas.TextHeight(AnsiString("x")), 15);
}

TEST(Fonts, UnknownFamiliesFallBackInsteadOfFailing) {
    // An unknown family must still draw through a fallback face instead of throwing.
    TextPicture p("No Such Family 4711", -13);
    p.canvas.TextOut(2, 2, WideString(u"Hi"));
    EXPECT_TRUE(InkBox(p.bitmap));
}

TEST(TextOut, SolidBrushFillsTheCellClearBrushDoesNot) {
    for (bool solid : {true, false}) {
        SCOPED_TRACE(solid);
        TextPicture p;
        p.canvas.Brush().SetColor(clYellow);
        if (!solid) p.canvas.Brush().SetStyle(bsClear);
        const WideString text = u"ab";
        const TSize cell = p.canvas.TextExtent(text);
        p.canvas.TextOut(10, 5, text);
        // The expected yellow is converted the same way the canvas converts colours into pixels.
        const TPixel yellow = PixelFromRGB(ColorToRGB(clYellow));
        const TPixel inside = solid ? yellow : kWhite;
        // The cell's corners carry no ink: they show only the background rule.
        EXPECT_EQ(p.bitmap.Pixel(10, 5), inside);
        EXPECT_EQ(p.bitmap.Pixel(10 + cell.cx - 1, 5 + cell.cy - 1), inside);
        EXPECT_EQ(p.bitmap.Pixel(9, 5), kWhite);
        EXPECT_EQ(p.bitmap.Pixel(10 + cell.cx, 5), kWhite);
        EXPECT_EQ(p.bitmap.Pixel(10, 5 + cell.cy), kWhite);
        EXPECT_EQ(p.bitmap.Pixel(10, 4), kWhite);
        // TextOut leaves the pen position where it was.
        EXPECT_EQ(p.canvas.PenPos(), (TPoint{0, 0}));
    }
}

TEST(TextOut, TextRectClipsToItsRectangle) {
    TextPicture p;
    p.canvas.Brush().SetColor(clYellow);
    // The 5, 2 passed to TextRect are canvas coordinates, not offsets into r. The cell spans rows
    // 2 to 16 and starts at x = 5, left of r.
    const TRect r = Rect(12, 4, 30, 19);  // rows 17 and 18 are below the text cell
    p.canvas.TextRect(r, 5, 2, WideString(u"WWWWWWWW"));
    const TPixel yellow = PixelFromRGB(ColorToRGB(clYellow));
    int ink = 0;
    for (int y = 0; y < p.bitmap.Height(); ++y)
        for (int x = 0; x < p.bitmap.Width(); ++x) {
            const TPixel px = p.bitmap.Pixel(x, y);
            // Outside r every pixel stays white, even though the text starts at x = 5 and eight Ws
            // run past x = 30.
            if (!r.Contains({x, y}))
                EXPECT_EQ(px, kWhite) << x << "," << y;
            else if (px != yellow)
                ++ink;
        }
    EXPECT_GT(ink, 0);
    // r.Bottom - 1 is row 18, below the cell, yet it is still filled.
    EXPECT_EQ(p.bitmap.Pixel(r.Left, r.Bottom - 1), yellow);  // all of r is filled, not just the cell

    // The canvas's own clip narrows it further.
    TextPicture q;
    q.canvas.Brush().SetColor(clYellow);
    // This clip ends at x = 20, inside r, so column 20 stays white while column 19 is still
    // filled.
    q.canvas.IntersectClipRect(Rect(0, 0, 20, 40));
    q.canvas.TextRect(r, 5, 2, WideString(u"WWWWWWWW"));
    EXPECT_EQ(q.bitmap.Pixel(20, 5), kWhite);
    EXPECT_EQ(q.bitmap.Pixel(19, 18), yellow);
}

TEST(TextOut, UnderlineAndStrikeOutAreSolidRowsAcrossTheText) {
    // Finds rows inked across the whole advance: letters alone never fill one.
    auto fullRows = [](TFontStyles style) {
        TextPicture p("Arial", -13, style);
        const WideString text = u"a c e";
        const int width = p.canvas.TextWidth(text);
        p.canvas.TextOut(4, 2, text);
        std::vector<int> rows;
        for (int y = 0; y < p.bitmap.Height(); ++y) {
            bool full = true;
            for (int x = 4; x < 4 + width; ++x)
                full = full && p.bitmap.Pixel(x, y) == 0xFF000000;
            // Rows are stored relative to the text's top at y = 2, so they compare directly with
            // ascent and the 15-pixel cell.
            if (full) rows.push_back(y - 2);
        }
        return rows;
    };
    const int ascent = GetFontInstance({"Arial", -13}).Ascent();
    // Plain text has no full row, so any row found below comes from the style.
    EXPECT_TRUE(fullRows({}).empty());
    const auto under = fullRows({fsUnderline});
    ASSERT_FALSE(under.empty());
    EXPECT_GE(under.front(), ascent);  // below the baseline, inside the 15-pixel cell
    EXPECT_LT(under.back(), 15);
    const auto strike = fullRows({fsStrikeOut});
    ASSERT_FALSE(strike.empty());
    // Strike-out sits above the baseline but below the top two rows of the cell.
    EXPECT_LT(strike.back(), ascent);
    EXPECT_GT(strike.front(), 2);
}

TEST(TextOut, ClippedGlyphsTouchNothingOutsideTheClip) {
    TextPicture p;
    // The target origin is {10, 10} and the clip is 8 x 5 from that origin, so ink may only land
    // in bitmap pixels 10..17 by 10..14.
    p.canvas.SetTarget(&p.bitmap, {10, 10}, Rect(0, 0, 8, 5));
    // The first call is partly inside the clip. The second is far outside and must write nothing
    // at all.
    p.canvas.TextOut(-3, -4, WideString(u"Wg"));
    p.canvas.TextOut(-300, 500, WideString(u"Wg"));
    auto ink = InkBox(p.bitmap);
    ASSERT_TRUE(ink);
    // The ink box equals its own intersection with the clip rectangle only if it lies wholly
    // inside it.
    EXPECT_TRUE(ink->Intersect(Rect(10, 10, 18, 15)) == *ink);
}

#ifndef _WIN32
TEST(FontsDeathTest, MissingFacesThrowAnExceptionThatSaysWhatToInstall) {
    // Each case runs in a fresh process whose fontconfig sees only the given font directories.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* name;
        const char* dirs;  // <dir> elements of the configuration
        const char* font;
    };
    const Case cases[] = {
        {"no fonts at all", "", "Arial"},
        {"fonts, but not Liberation", "<dir>/usr/share/fonts/truetype/dejavu</dir>", "MS Sans Serif"},
        {"no fonts, unknown family", "", "Some Family"},
    };
    // One temporary directory holds a configuration per font name and also serves as fontconfig's
    // cache directory.
    const auto dir = std::filesystem::temp_directory_path() / "korvane_fontconfig";
    std::filesystem::create_directories(dir);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto conf = dir / (std::string(c.font) + ".conf");
        // The configuration lists only the case's font directories, so the chosen faces cannot be
        // found.
        std::ofstream(conf) << "<?xml version=\"1.0\"?>\n<fontconfig>" << c.dirs << "<cachedir>" << dir.string()
                            << "</cachedir></fontconfig>\n";
        // In the child, exit code 0 means a message naming the font and the install command. Code
        // 2 means an exception without both, and code 1 means no exception at all.
        EXPECT_EXIT(
            {
                setenv("FONTCONFIG_FILE", conf.c_str(), 1);
                try {
                    GetFontInstance({c.font, -13});
                } catch (const Exception& e) {
                    const std::string msg = e.what();
                    const bool clear = msg.find(c.font) != std::string::npos &&
                                       msg.find("apt-get install fonts-liberation") != std::string::npos;
                    std::exit(clear ? 0 : 2);
                }
                std::exit(1);
            },
            ::testing::ExitedWithCode(0), "");
    }
    std::filesystem::remove_all(dir);
}
#endif  // fontconfig only
