// The style painter's elements on exact pixels, and the standard controls drawing through it.
// Every system colour is made distinct here, so that a line drawn in the wrong one shows.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/widgets/edits.h"
#include "framework/widgets/extctrls.h"
#include "framework/widgets/stdctrls.h"
#include "framework/widgets/style.h"
#include "tests/support/kit.h"

using namespace korvane;

namespace {

constexpr std::uint32_t kBackground = 0x030201;  // none of the scheme's colours

// Each system colour index gets its own colour: red rises by 7, green falls by 6 and blue rises by
// 5 per index, so index 0 is RGB(20, 230, 60) and index 1 is RGB(27, 224, 65).
TColorScheme DistinctScheme() {
    TColorScheme s{};
    for (int i = 0; i < kSystemColorCount; ++i) s[i] = RGB(20 + i * 7, 230 - i * 6, 60 + i * 5);
    // No index gives a red of 100, because 20 + 7i never equals it, so the overridden shadow still
    // differs from every other entry.
    s[16] = RGB(100, 110, 105);  // the shadow darker than the face, as the classic scheme has it
    return s;
}

// C and At reduce a scheme colour and a bitmap pixel to the same plain RGB number, so every
// expectation compares like with like.
std::uint32_t C(TColor c) { return ColorToRGB(c); }
std::uint32_t At(const TBitmap& b, int x, int y) { return RGBFromPixel(b.Pixel(x, y)); }
std::uint32_t At(const TBitmap& b, TPoint p) { return At(b, p.X, p.Y); }

class Style : public ::testing::Test {
protected:
    // The fixture's scheme is installed for each test and removed afterwards. The member must stay
    // alive while it is installed, and a test that edits it must install it again, as the
    // dark-scheme test does.
    void SetUp() override { SetColorScheme(&scheme); }
    void TearDown() override { SetColorScheme(nullptr); }

    // A bitmap of the background colour drawn on by `draw`.
    template <class F>
    TBitmap Paint(int w, int h, F draw) {
        // Filling with kBackground first means any pixel still equal to it afterwards was not
        // touched by the drawing call.
        TBitmap b(w, h, PixelFromRGB(kBackground));
        TCanvas c(b);
        // This is the same font the text tests measure with, so their expected layouts agree with
        // what DrawAlignedText lays out.
        c.Font().SetName("Microsoft Sans Serif");
        c.Font().SetHeight(-11);
        c.Font().SetColor(clWindowText);
        draw(c);
        return b;
    }
    const TStyle& style = CurrentStyle();
    TColorScheme scheme = DistinctScheme();
};

// --- edges -----------------------------------------------------------------------------------

TEST_F(Style, EdgesLightTheirTopLeftAndShadeTheirBottomRightLineByLine) {
    // One ring of an edge: the colour of its top and left sides, and the colour of its bottom and
    // right sides.
    struct Line {
        TColor topLeft, bottomRight;
    };
    struct Case {
        TEdge edge;
        std::vector<Line> lines;  // outermost first
    };
    const Line raisedOuter{cl3DLight, cl3DDkShadow}, raisedInner{clBtnHighlight, clBtnShadow},
        sunkenOuter{clBtnShadow, clBtnHighlight}, sunkenInner{cl3DDkShadow, cl3DLight};
    // Compound edges list their outer ring first. edButton and edFlat give their own colour pairs
    // instead of reusing the named rings.
    const Case cases[] = {
        {edRaisedOuter, {raisedOuter}},
        {edRaisedInner, {raisedInner}},
        {edSunkenOuter, {sunkenOuter}},
        {edSunkenInner, {sunkenInner}},
        {edRaised, {raisedOuter, raisedInner}},
        {edButton, {{clBtnHighlight, cl3DDkShadow}, {cl3DLight, clBtnShadow}}},
        {edSunken, {sunkenOuter, sunkenInner}},
        {edEtched, {sunkenOuter, raisedInner}},
        {edFlat, {{clWindowFrame, clWindowFrame}}},
    };
    // The rectangle sits one pixel inside a 14 x 11 bitmap, so (0,0) and (13,10) lie outside it
    // and must stay background.
    const TRect rect{1, 1, 13, 10};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.edge));
        TRect inside;
        const TBitmap b = Paint(14, 11, [&](TCanvas& canvas) { inside = style.DrawEdge(canvas, rect, c.edge); });
        const int width = static_cast<int>(c.lines.size());
        // The width is the number of rings, and DrawEdge returns the rectangle shrunk by it on
        // every side: edRaised has two rings, so {1,1,13,10} becomes {3,3,11,8}.
        EXPECT_EQ(style.EdgeWidth(c.edge), width);
        EXPECT_EQ(inside, (TRect{rect.Left + width, rect.Top + width, rect.Right - width, rect.Bottom - width}));
        for (int i = 0; i < width; ++i) {
            // Ring i is the rectangle inset by i. For i = 0 its corners are (1,1), (12,1), (1,9)
            // and (12,9).
            const TRect r{rect.Left + i, rect.Top + i, rect.Right - i, rect.Bottom - i};
            const std::uint32_t light = C(c.lines[i].topLeft), shade = C(c.lines[i].bottomRight);
            EXPECT_EQ(At(b, r.Left, r.Top), light) << "line " << i << " top-left corner";
            // The light sides are checked one short of their far end (Right - 2, Bottom - 2),
            // because the last pixel of each belongs to a shaded corner.
            EXPECT_EQ(At(b, r.Right - 2, r.Top), light) << "line " << i << " top side";
            EXPECT_EQ(At(b, r.Left, r.Bottom - 2), light) << "line " << i << " left side";
            // The shaded lines own the other three corners.
            EXPECT_EQ(At(b, r.Right - 1, r.Top), shade) << "line " << i << " top-right corner";
            EXPECT_EQ(At(b, r.Left, r.Bottom - 1), shade) << "line " << i << " bottom-left corner";
            EXPECT_EQ(At(b, r.Right - 1, r.Bottom - 1), shade) << "line " << i << " bottom-right corner";
            // These are the midpoints of the bottom and right sides: for ring 0, (7,9) and (12,5).
            EXPECT_EQ(At(b, (r.Left + r.Right) / 2, r.Bottom - 1), shade) << "line " << i << " bottom side";
            EXPECT_EQ(At(b, r.Right - 1, (r.Top + r.Bottom) / 2), shade) << "line " << i << " right side";
        }
        // inside.Left and inside.Top give the first pixel past all the rings.
        EXPECT_EQ(At(b, inside.Left, inside.Top), kBackground) << "the inside is left alone";
        EXPECT_EQ(At(b, 0, 0), kBackground) << "nothing outside the rectangle";
        EXPECT_EQ(At(b, 13, 10), kBackground) << "nothing outside the rectangle";
    }
}

// --- push button -----------------------------------------------------------------------------

TEST_F(Style, ButtonFaceIsRaisedFlatWhenPressedAndFramedWhenDefaultOrFocused) {
    // framed means a one-pixel clWindowFrame border is expected; pressed means the flat look and a
    // shifted content offset are expected.
    struct Case {
        TElementStates states;
        bool framed, pressed;
    };
    const Case cases[] = {
        {{}, false, false},
        {{esDisabled}, false, false},
        {{esPressed}, false, true},
        {{esDefault}, true, false},
        {{esFocused}, true, false},
        {{esDefault, esPressed}, true, true},
    };
    const int W = 30, H = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.states.Bits());
        const TBitmap b = Paint(W, H, [&](TCanvas& canvas) { style.DrawElement(canvas, {0, 0, W, H}, seButton, c.states); });
        int o = 0;  // the first pixel inside the dark frame
        if (c.framed) {
            for (TPoint p : {TPoint{0, 0}, TPoint{W - 1, 0}, TPoint{0, H - 1}, TPoint{W - 1, H - 1}, TPoint{W / 2, 0}})
                EXPECT_EQ(At(b, p), C(clWindowFrame));
            // With a frame every later check moves in by one pixel, so the raised corners are
            // tested at (1,1) and (28,18) instead of (0,0) and (29,19).
            o = 1;
        }
        if (c.pressed) {
            // One shadow line all round, then the face: the button is flat.
            for (TPoint p : {TPoint{o, o}, TPoint{W - 1 - o, o}, TPoint{o, H - 1 - o}, TPoint{W - 1 - o, H - 1 - o}})
                EXPECT_EQ(At(b, p), C(clBtnShadow));
            EXPECT_EQ(At(b, o + 1, o + 1), C(clBtnFace));
            // ContentOffset is the shift for a pressed face's content: one pixel right and down
            // when pressed, none otherwise.
            EXPECT_EQ(style.ContentOffset(c.states), (TPoint{1, 1}));
        } else {
            // Unpressed, the face is edged like edButton: highlight then 3D light at the top-left,
            // dark shadow then shadow at the bottom-right.
            EXPECT_EQ(At(b, o, o), C(clBtnHighlight));
            EXPECT_EQ(At(b, W - 1 - o, H - 1 - o), C(cl3DDkShadow));
            EXPECT_EQ(At(b, o + 1, o + 1), C(cl3DLight));
            EXPECT_EQ(At(b, W - 2 - o, H - 2 - o), C(clBtnShadow));
            EXPECT_EQ(style.ContentOffset(c.states), (TPoint{0, 0}));
        }
        // The centre (15,10) is plain face in every state.
        EXPECT_EQ(At(b, W / 2, H / 2), C(clBtnFace));
    }
}

TEST_F(Style, FocusFrameInvertsEveryOtherPixelOfItsOutlineAndADrawTwiceRestores) {
    const TRect face{0, 0, 30, 20};
    // For a 30 x 20 face, FocusRect insets four pixels on each side.
    const TRect focus = style.FocusRect(seButton, face);
    EXPECT_EQ(focus, (TRect{4, 4, 26, 16})) << "inside the button's edges with room to spare";
    TBitmap b = Paint(30, 20, [&](TCanvas& c) { style.DrawElement(c, face, seButton, {}); });
    // The copy lets the second DrawFocus be compared pixel for pixel with the unfocused drawing.
    const TBitmap before = b;
    TCanvas c(b);
    style.DrawFocus(c, focus);
    // The first outline pixel (4,4) is XORed with 0xFFFFFF and its neighbour (5,4) is skipped, so
    // the outline alternates. Inverting the same pixels twice is why a second call restores the
    // copy.
    EXPECT_EQ(At(b, 4, 4), C(clBtnFace) ^ 0xFFFFFFu);
    EXPECT_EQ(At(b, 5, 4), C(clBtnFace));
    EXPECT_EQ(At(b, 6, 6), C(clBtnFace)) << "the inside is not touched";
    style.DrawFocus(c, focus);
    EXPECT_TRUE(b == before);
}

// --- check box and radio button --------------------------------------------------------------

// The classic mark: seven columns three pixels tall, down two steps and up four.
const char* const kCheckMark[] = {
    "......X",
    ".....XX",
    "X...XXX",
    "XX.XXX.",
    "XXXXX..",
    ".XXX...",
    "..X....",
};

TEST_F(Style, CheckBoxIsASunkenBoxWithItsMarkInTheMiddle) {
    struct Case {
        TElementStates states;
        TColor inside;  // clNone: the light checkerboard of the third state
        TColor mark;    // clNone: no mark
    };
    const Case cases[] = {
        {{}, clWindow, clNone},
        {{esChecked}, clWindow, clWindowText},
        {{esChecked, esPressed}, clBtnFace, clWindowText},
        {{esPressed}, clBtnFace, clNone},
        {{esDisabled}, clBtnFace, clNone},
        {{esChecked, esDisabled}, clBtnFace, clBtnShadow},
        {{esGrayed}, clNone, clBtnShadow},
        {{esGrayed, esDisabled}, clBtnFace, clBtnShadow},
    };
    // ASSERT stops the test here, because the 9 x 9 inside and the mark offset below only hold for
    // a 13-pixel box.
    const int n = style.CheckBoxSize();
    ASSERT_EQ(n, 13);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.states.Bits());
        // The rectangle is larger than the box, and only its top-left n x n is drawn. The
        // (n+2)-square bitmap leaves (14,14) outside the box.
        const TBitmap b = Paint(n + 2, n + 2, [&](TCanvas& canvas) { style.DrawElement(canvas, {1, 1, 40, 40}, seCheckBox, c.states); });
        // Drawn at its size from the rectangle's corner, edged like an edit.
        EXPECT_EQ(At(b, 1, 1), C(clBtnShadow));
        EXPECT_EQ(At(b, 2, 2), C(cl3DDkShadow));
        EXPECT_EQ(At(b, n, n), C(clBtnHighlight));
        EXPECT_EQ(At(b, n - 1, n - 1), C(cl3DLight));
        EXPECT_EQ(At(b, n + 1, n + 1), kBackground);
        // The 9 x 9 inside holds the 7 x 7 mark one pixel from each side.
        const int markAt = 1 + 2 + 1;
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 9; ++x) {
                // (px,py) runs over the inside from (3,3) to (11,11). (mx,my) is that pixel's
                // place in kCheckMark and is out of range on the margin.
                const int px = 3 + x, py = 3 + y, mx = px - markAt, my = py - markAt;
                const bool onMark = mx >= 0 && mx < 7 && my >= 0 && my < 7 && kCheckMark[my][mx] == 'X';
                std::uint32_t expected;
                // Mark ink wins where there is a mark. Elsewhere the third state shows its
                // checkerboard, so (3,3), with an even sum of 6, is highlight and (4,3) is face;
                // otherwise the pixel is the plain inside colour.
                if (onMark && c.mark != clNone)
                    expected = C(c.mark);
                else if (c.inside == clNone)
                    expected = (px + py) % 2 == 0 ? C(clBtnHighlight) : C(clBtnFace);
                else
                    expected = C(c.inside);
                // ASSERT reports only the first wrong pixel of a bad drawing, not up to 81
                // failures.
                ASSERT_EQ(At(b, px, py), expected) << "at " << px << "," << py;
            }
    }
}

// The classic 12 x 12 radio button, checked: s/h the outer ring's lit and shaded halves (split at
// the anti-diagonal), d/l the inner ring's, i the inside, o the dot.
const char* const kRadio[] = {
    "....ssss....",
    "..ssddddss..",
    ".sddiiiiddh.",
    ".sdiiiiiilh.",
    "sdiiiooiiilh",
    "sdiiooooiilh",
    "sdiiooooiilh",
    "sdiiiooiiilh",
    ".sdiiiiiilh.",
    ".sdliiiillh.",
    "..hhllllhh..",
    "....hhhh....",
};

TEST_F(Style, RadioButtonIsASunkenCircleWithARoundDot) {
    struct Case {
        TElementStates states;
        TColor inside, dot;  // dot clNone: unchecked
    };
    const Case cases[] = {
        {{}, clWindow, clNone},
        {{esChecked}, clWindow, clWindowText},
        {{esPressed}, clBtnFace, clNone},
        {{esChecked, esPressed}, clBtnFace, clWindowText},
        {{esChecked, esDisabled}, clBtnFace, clBtnShadow},
    };
    const int n = style.RadioButtonSize();
    ASSERT_EQ(n, 12);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.states.Bits());
        // The button is drawn at (2,2) in a 16 x 16 bitmap. The '.' pixels of kRadio lie outside
        // the circle and must stay background.
        const TBitmap b = Paint(n + 4, n + 4, [&](TCanvas& canvas) { style.DrawElement(canvas, {2, 2, 30, 30}, seRadioButton, c.states); });
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                std::uint32_t expected = kBackground;
                switch (kRadio[y][x]) {
                    case 's': expected = C(clBtnShadow); break;
                    case 'h': expected = C(clBtnHighlight); break;
                    case 'd': expected = C(cl3DDkShadow); break;
                    case 'l': expected = C(cl3DLight); break;
                    case 'i': expected = C(c.inside); break;
                    // When unchecked, the dot's pixels take the inside colour, so the interior is
                    // one colour.
                    case 'o': expected = C(c.dot == clNone ? c.inside : c.dot); break;
                    default: break;
                }
                ASSERT_EQ(At(b, 2 + x, 2 + y), expected) << "at " << x << "," << y;
            }
    }
}

// --- arrow buttons and scroll bar parts ------------------------------------------------------

// Where an arrow of `size` rows lies when centred in `r`: its base's two ends and its tip.
struct ArrowPlace {
    TPoint baseFirst, baseLast, tip;
};

ArrowPlace PlaceArrow(TArrowDirection d, const TRect& r, int size) {
    const bool vertical = d == adUp || d == adDown;
    // An arrow of size rows has a base of 2*size - 1 pixels. Vertical arrows are base wide and
    // size tall, horizontal ones the other way round. For adDown with size 4 in 17 x 17: base 7,
    // left (17-7)/2 = 5 and top (17-4)/2 = 6, so the base runs from (5,6) to (11,6) and the tip is
    // (8,9).
    const int base = 2 * size - 1, w = vertical ? base : size, h = vertical ? size : base;
    const int left = r.Left + (r.Width() - w) / 2, top = r.Top + (r.Height() - h) / 2;
    switch (d) {
        case adDown: return {{left, top}, {left + base - 1, top}, {left + size - 1, top + size - 1}};
        case adUp: return {{left, top + size - 1}, {left + base - 1, top + size - 1}, {left + size - 1, top}};
        case adRight: return {{left, top}, {left, top + base - 1}, {left + size - 1, top + size - 1}};
        case adLeft: return {{left + size - 1, top}, {left + size - 1, top + base - 1}, {left, top + size - 1}};
    }
    // Any value outside the four directions gets a default-built place.
    return {};
}

TEST_F(Style, ArrowButtonsAreRaisedWithACentredArrowFlatAndMovedWhenPressedEmbossedWhenDisabled) {
    struct Case {
        TStyleElement element;
        TArrowDirection direction;
        TSize size;
        int arrow;  // rows from base to tip: a quarter of the smaller side made odd, rounded
    };
    const Case cases[] = {
        {seComboButton, adDown, {17, 17}, 4},
        {seScrollUp, adUp, {17, 17}, 4},
        {seScrollDown, adDown, {17, 17}, 4},
        {seScrollLeft, adLeft, {17, 17}, 4},
        {seScrollRight, adRight, {17, 17}, 4},
        // The two halves of an up-down 21 pixels tall or wide: arrows of one size.
        {seSpinUp, adUp, {15, 11}, 3},
        {seSpinDown, adDown, {15, 10}, 3},
        {seSpinLeft, adLeft, {11, 15}, 3},
        {seSpinRight, adRight, {10, 15}, 3},
        {seSpinUp, adUp, {15, 8}, 2},
        {seSpinDown, adDown, {15, 7}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.element));
        const TRect r{0, 0, c.size.cx, c.size.cy};
        // Draws the element in the given states onto a fresh background bitmap the size of r.
        auto draw = [&](TElementStates s) {
            return Paint(r.Right, r.Bottom, [&](TCanvas& canvas) { style.DrawElement(canvas, r, c.element, s); });
        };
        const ArrowPlace at = PlaceArrow(c.direction, r, c.arrow);
        // ahead is one step in the arrow's direction. beyond is the pixel just past the tip, which
        // must still be face.
        const TPoint ahead = c.direction == adUp     ? TPoint{0, -1}
                             : c.direction == adDown ? TPoint{0, 1}
                             : c.direction == adLeft ? TPoint{-1, 0}
                                                     : TPoint{1, 0};
        const TPoint beyond{at.tip.X + ahead.X, at.tip.Y + ahead.Y};

        const TBitmap up = draw({});
        // Unpressed, the button is like edRaised: 3D light then highlight at the top-left, dark
        // shadow then shadow at the bottom-right.
        EXPECT_EQ(At(up, 0, 0), C(cl3DLight));
        EXPECT_EQ(At(up, 1, 1), C(clBtnHighlight));
        EXPECT_EQ(At(up, r.Right - 1, r.Bottom - 1), C(cl3DDkShadow));
        EXPECT_EQ(At(up, r.Right - 2, r.Bottom - 2), C(clBtnShadow));
        EXPECT_EQ(At(up, 2, 2), C(clBtnFace));
        for (TPoint p : {at.baseFirst, at.baseLast, at.tip}) EXPECT_EQ(At(up, p), C(clBtnText)) << p.X << "," << p.Y;
        EXPECT_EQ(At(up, beyond), C(clBtnFace)) << "the tip is the arrow's last pixel";

        const TBitmap pressed = draw({esPressed});
        // Pressed gives a single shadow ring, face just inside it, and the arrow moved one pixel
        // right and down, so its tip is checked at the moved place.
        EXPECT_EQ(At(pressed, 0, 0), C(clBtnShadow));
        EXPECT_EQ(At(pressed, r.Right - 1, r.Bottom - 1), C(clBtnShadow));
        EXPECT_EQ(At(pressed, 1, 1), C(clBtnFace));
        EXPECT_EQ(At(pressed, at.tip.X + 1, at.tip.Y + 1), C(clBtnText));

        const TBitmap disabled = draw({esDisabled});
        // A disabled arrow is embossed: shadow-coloured ink, plus a highlight copy one pixel down
        // and right. The copy is checked past the base's last pixel, where only the copy can fall.
        EXPECT_EQ(At(disabled, at.tip), C(clBtnShadow));
        EXPECT_EQ(At(disabled, at.baseLast.X + 1, at.baseLast.Y + 1), C(clBtnHighlight)) << "lit one pixel down and right";
    }
}

TEST_F(Style, ScrollTrackIsACheckerboardThatContinuesAcrossRectanglesAndDarkensWhenPressed) {
    for (bool pressed : {false, true}) {
        SCOPED_TRACE(pressed);
        const TElementStates s = pressed ? TElementStates{esPressed} : TElementStates{};
        // Two parts of one track, split where a thumb would be.
        const TBitmap b = Paint(17, 21, [&](TCanvas& c) {
            // The two rectangles meet at row 7.
            style.DrawElement(c, {0, 0, 17, 7}, seScrollTrack, s);
            style.DrawElement(c, {0, 7, 17, 21}, seScrollTrack, s);
        });
        // Even-sum pixels are lit and odd ones are face, counted from the bitmap's origin. (0,7)
        // has an odd sum, so it must be face even though it is the second rectangle's first pixel;
        // a pattern that restarted at each corner would fail there.
        const std::uint32_t lit = C(pressed ? cl3DDkShadow : clBtnHighlight);
        for (int y = 0; y < 21; ++y)
            for (int x = 0; x < 17; ++x) ASSERT_EQ(At(b, x, y), (x + y) % 2 == 0 ? lit : C(clBtnFace)) << x << "," << y;
    }
}

TEST_F(Style, ScrollThumbIsARaisedFace) {
    // The thumb is edged like an unpressed arrow button, with plain face at its centre (8,15).
    const TBitmap b = Paint(17, 30, [&](TCanvas& c) { style.DrawElement(c, {0, 0, 17, 30}, seScrollThumb, {}); });
    EXPECT_EQ(At(b, 0, 0), C(cl3DLight));
    EXPECT_EQ(At(b, 1, 1), C(clBtnHighlight));
    EXPECT_EQ(At(b, 16, 29), C(cl3DDkShadow));
    EXPECT_EQ(At(b, 15, 28), C(clBtnShadow));
    EXPECT_EQ(At(b, 8, 15), C(clBtnFace));
}

// --- text ------------------------------------------------------------------------------------

class StyleText : public Style {
protected:
    // The same text drawn straight with TextOut at each line's expected origin.
    TBitmap Expected(const std::vector<std::pair<TPoint, WideString>>& lines, int w, int h) {
        return Paint(w, h, [&](TCanvas& c) {
            // A clear brush makes TextOut lay only glyphs on the background, which is what
            // DrawAlignedText is expected to leave.
            c.Brush().SetStyle(bsClear);
            for (const auto& [p, text] : lines) c.TextOut(p.X, p.Y, text);
        });
    }
};

TEST_F(StyleText, EachLineIsPlacedByTheAlignmentAndTheBlockByTheLayout) {
    const TRect r{10, 8, 110, 68};
    const WideString text = u"Ag\r\nlonger line";
    for (TAlignment a : {taLeftJustify, taCenter, taRightJustify})
        for (TTextLayout l : {tlTop, tlCenter, tlBottom}) {
            // The trace value packs both choices into one number, with the alignment in the tens.
            SCOPED_TRACE(static_cast<int>(a) * 10 + static_cast<int>(l));
            TCanvas measure;
            measure.Font().SetName("Microsoft Sans Serif");
            measure.Font().SetHeight(-11);
            // Two lines make the block twice the line height of the text.
            const int lineH = measure.TextHeight(text), total = 2 * lineH;
            // If lineH were 13, total would be 26: tlCenter starts at 8 + (60 - 26) / 2 = 25 and
            // tlBottom at 68 - 26 = 42.
            int y = l == tlTop ? r.Top : l == tlCenter ? r.Top + (r.Height() - total) / 2 : r.Bottom - total;
            std::vector<std::pair<TPoint, WideString>> lines;
            for (const WideString& line : {WideString(u"Ag"), WideString(u"longer line")}) {
                const int w = measure.TextWidth(line);
                // Each line's x uses that line's own width, so the two lines are aligned
                // separately inside the same rectangle.
                const int x = a == taLeftJustify ? r.Left : a == taCenter ? r.Left + (r.Width() - w) / 2 : r.Right - w;
                lines.push_back({{x, y}, line});
                y += lineH;
            }
            const TBitmap got = Paint(120, 80, [&](TCanvas& c) { style.DrawAlignedText(c, r, text, {a, l, twLineBreaks}, true); });
            // The whole bitmaps must match, so DrawAlignedText has to put each line exactly at the
            // computed origin.
            EXPECT_TRUE(got == Expected(lines, 120, 80));
        }
}

TEST_F(StyleText, WrapModesBreakLinesOnlyWhereAsked) {
    const TRect r{0, 0, 60, 60};
    TCanvas measure;
    measure.Font().SetName("Microsoft Sans Serif");
    measure.Font().SetHeight(-11);
    // One line height is the step between wrapped lines in the expectation below.
    const int lineH = measure.TextHeight(WideString(u"x"));
    const WideString text = u"one two three";
    // If the text fitted in 60 pixels, the wrapping case would prove nothing.
    ASSERT_GT(measure.TextWidth(text), r.Width()) << "the text must need wrapping";
    // Word wrap: the lines WrapText makes, one line height apart.
    std::vector<std::pair<TPoint, WideString>> wrapped;
    int y = 0;
    // The expected lines come from WrapText at the rectangle's width. The check is that
    // DrawAlignedText uses those breaks and stacks them from the top-left, one line height apart.
    for (const WideString& line : WrapText(measure, text, r.Width(), true)) {
        wrapped.push_back({{0, y}, line});
        y += lineH;
    }
    ASSERT_GT(wrapped.size(), 1u);
    EXPECT_TRUE(Paint(80, 60, [&](TCanvas& c) { style.DrawAlignedText(c, r, text, {taLeftJustify, tlTop, twWordWrap}, true); }) ==
                Expected(wrapped, 80, 60));
    // Line breaks only: the long line stays whole.
    EXPECT_TRUE(Paint(80, 60, [&](TCanvas& c) { style.DrawAlignedText(c, r, text, {taLeftJustify, tlTop, twLineBreaks}, true); }) ==
                Expected({{{0, 0}, text}}, 80, 60));
    // A single line keeps even its line break in one run.
    const WideString broken = u"a\nb";
    // With twSingleLine, "a\nb" must look the same as TextOut of the whole string, break included.
    EXPECT_TRUE(Paint(80, 60, [&](TCanvas& c) { style.DrawAlignedText(c, r, broken, {taLeftJustify, tlTop, twSingleLine}, true); }) ==
                Expected({{{0, 0}, broken}}, 80, 60));
}

TEST_F(StyleText, EllipsisKeepsTheLongestStartThatFitsWithDotsAndClipKeepsInsideTheRectangle) {
    const TRect r{5, 2, 65, 20};
    const WideString text = u"A line far too long for its box";
    TCanvas measure;
    measure.Font().SetName("Microsoft Sans Serif");
    measure.Font().SetHeight(-11);
    WideString cut;
    // Every prefix length from 0 to the full text is tried. The last one whose width with "..." is
    // at most 60 pixels is kept, so cut is the longest such prefix.
    for (std::size_t n = 0; n <= text.size(); ++n)
        if (measure.TextWidth(text.substr(0, n) + u"...") <= r.Width()) cut = text.substr(0, n) + u"...";
    // This guard ensures the text was actually shortened, so the ellipsis case is really
    // exercised.
    ASSERT_LT(cut.size(), text.size());
    // The fourth field turns the ellipsis on; the fifth, set in clipped below, turns clipping on.
    TTextFormat ellipsis{taLeftJustify, tlTop, twSingleLine, true};
    EXPECT_TRUE(Paint(100, 24, [&](TCanvas& c) { style.DrawAlignedText(c, r, text, ellipsis, true); }) ==
                Expected({{{r.Left, r.Top}, cut}}, 100, 24));
    // A text that fits is left whole.
    EXPECT_TRUE(Paint(100, 24, [&](TCanvas& c) { style.DrawAlignedText(c, r, u"Short", ellipsis, true); }) ==
                Expected({{{r.Left, r.Top}, u"Short"}}, 100, 24));

    // Counts the pixels outside r that are not background.
    auto inkOutside = [&](const TBitmap& b) {
        int n = 0;
        for (int y = 0; y < b.Height(); ++y)
            for (int x = 0; x < b.Width(); ++x)
                if (!r.Contains({x, y}) && At(b, x, y) != kBackground) ++n;
        return n;
    };
    TTextFormat clipped{taLeftJustify, tlTop, twSingleLine, false, true};
    // With clipping, no ink may fall outside r.
    EXPECT_EQ(inkOutside(Paint(200, 24, [&](TCanvas& c) { style.DrawAlignedText(c, r, text, clipped, true); })), 0);
    // With the default format the overlong text runs past r.Right = 65 into the 200-wide bitmap.
    // This shows the clipped count of zero is not trivially true.
    EXPECT_GT(inkOutside(Paint(200, 24, [&](TCanvas& c) { style.DrawAlignedText(c, r, text, {}, true); })), 0);
}

TEST_F(StyleText, DisabledTextIsShadowOverHighlightOnePixelDownAndRight) {
    const TRect r{2, 2, 80, 20};
    const WideString text = u"Disabled";
    // The enabled drawing is the reference for where the glyph ink falls.
    const TBitmap ink = Paint(80, 20, [&](TCanvas& c) { style.DrawAlignedText(c, r, text, {}, true); });
    const TBitmap got = Paint(80, 20, [&](TCanvas& c) { style.DrawAlignedText(c, r, text, {}, false); });
    const std::uint32_t full = C(clWindowText);
    int shadow = 0, light = 0, bare = 0;
    // The loops stop one short of the right and bottom edges, so the (x+1, y+1) lookups stay
    // inside the bitmap.
    for (int y = 0; y + 1 < 20; ++y)
        for (int x = 0; x + 1 < 80; ++x) {
            // Only pixels that are full ink in the reference are checked. In the disabled drawing
            // they must be shadow, and where the pixel below-right is blank in the reference, the
            // highlight copy must show there.
            if (At(ink, x, y) == full) {
                ++shadow;
                EXPECT_EQ(At(got, x, y), C(clBtnShadow)) << x << "," << y;
                if (At(ink, x + 1, y + 1) == kBackground) {
                    ++light;
                    EXPECT_EQ(At(got, x + 1, y + 1), C(clBtnHighlight)) << x + 1 << "," << y + 1;
                }
            }
            // A bare pixel is background in the reference and has a background up-left neighbour,
            // or sits on the first row or column. Neither the ink nor its offset copy can reach
            // it, so it must stay untouched.
            if (At(ink, x, y) == kBackground && (x == 0 || y == 0 || At(ink, x - 1, y - 1) == kBackground)) {
                ++bare;
                EXPECT_EQ(At(got, x, y), kBackground) << x << "," << y;
            }
        }
    // Anti-aliased small text has few fully covered pixels; a handful shows the rule.
    EXPECT_GE(shadow, 5);
    EXPECT_GE(light, 3);
    EXPECT_GT(bare, 100);
}

// On a face darker than its shadow (a dark scheme) the light copy would read as enabled ink:
// disabled arrows and text are drawn flat in the shadow colour.
TEST_F(StyleText, DisabledMarksAreFlatWhereTheShadowIsLighterThanTheFace) {
    // Index 16, the shadow in DistinctScheme, is made lighter than index 15. The scheme is then
    // installed again so the style sees the change.
    scheme[15] = RGB(40, 40, 40);
    scheme[16] = RGB(130, 130, 130);
    SetColorScheme(&scheme);
    const TRect r{0, 0, 17, 17};
    const TBitmap arrow = Paint(17, 17, [&](TCanvas& c) { style.DrawElement(c, r, seScrollDown, {esDisabled}); });
    // This is the same size-4 arrow in a 17 x 17 button as in the arrow test.
    const ArrowPlace at = PlaceArrow(adDown, r, 4);
    EXPECT_EQ(At(arrow, at.tip), C(clBtnShadow));
    // Where the light copy would fall, plain face remains.
    EXPECT_EQ(At(arrow, at.baseLast.X + 1, at.baseLast.Y + 1), C(clBtnFace)) << "no light copy";

    const TRect box{2, 2, 80, 20};
    const TBitmap ink = Paint(80, 20, [&](TCanvas& c) { style.DrawAlignedText(c, box, u"Disabled", {}, true); });
    const TBitmap got = Paint(80, 20, [&](TCanvas& c) { style.DrawAlignedText(c, box, u"Disabled", {}, false); });
    int shadow = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 80; ++x) {
            // No pixel anywhere in the disabled text takes the highlight colour.
            EXPECT_NE(At(got, x, y), C(clBtnHighlight)) << x << "," << y;
            if (At(ink, x, y) == C(clWindowText)) {
                ++shadow;
                EXPECT_EQ(At(got, x, y), C(clBtnShadow)) << x << "," << y;
            }
            // Background stays background, so no offset copy of any colour is drawn.
            if (At(ink, x, y) == kBackground) EXPECT_EQ(At(got, x, y), kBackground) << x << "," << y;
        }
    EXPECT_GE(shadow, 5);
}

// --- the canvas is left as found -------------------------------------------------------------

TEST_F(Style, DrawingLeavesTheCanvasPenBrushAndFontAsItFoundThem) {
    // One call for each drawing entry point and several element kinds, including disabled,
    // wrapped, clipped and ellipsised text.
    const std::vector<std::function<void(TCanvas&)>> calls = {
        [&](TCanvas& c) { style.DrawEdge(c, {0, 0, 20, 20}, edSunken); },
        [&](TCanvas& c) { style.DrawEdge(c, {0, 0, 20, 20}, edFlat); },
        [&](TCanvas& c) { style.DrawElement(c, {0, 0, 20, 20}, seButton, {esDefault, esPressed}); },
        [&](TCanvas& c) { style.DrawElement(c, {0, 0, 20, 20}, seCheckBox, {esChecked}); },
        [&](TCanvas& c) { style.DrawElement(c, {0, 0, 20, 20}, seRadioButton, {esChecked}); },
        [&](TCanvas& c) { style.DrawElement(c, {0, 0, 20, 20}, seScrollUp, {esDisabled}); },
        [&](TCanvas& c) { style.DrawElement(c, {0, 0, 20, 20}, seScrollTrack, {}); },
        [&](TCanvas& c) { style.DrawAlignedText(c, {0, 0, 20, 20}, u"Text", {taCenter, tlCenter, twWordWrap, true, true}, false); },
    };
    for (std::size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(i);
        // Each call gets a fresh canvas set to an unusual pen, brush, font colour and clip.
        // Anything a call resets or leaves changed then differs from what is checked afterwards.
        TBitmap b(20, 20);
        TCanvas c(b);
        c.Pen().SetColor(clRed);
        c.Pen().SetWidth(3);
        c.Pen().SetStyle(psDot);
        c.Brush().SetColor(clLime);
        c.Brush().SetStyle(bsClear);
        c.Font().SetColor(clBlue);
        c.IntersectClipRect({1, 1, 19, 19});
        calls[i](c);
        EXPECT_EQ(c.Pen().Color(), clRed);
        EXPECT_EQ(c.Pen().Width(), 3);
        EXPECT_EQ(c.Pen().Style(), psDot);
        EXPECT_EQ(c.Brush().Color(), clLime);
        EXPECT_EQ(c.Brush().Style(), bsClear);
        EXPECT_EQ(c.Font().Color(), clBlue);
        // The clip must come back as {1,1,19,19}, so any narrowing done while drawing has to be
        // undone.
        EXPECT_EQ(c.ClipRect(), (TRect{1, 1, 19, 19}));
    }
}

// --- the standard controls draw through the style in force ------------------------------------

// Records what the controls ask for, and draws the classic look as well.
class TRecordingStyle : public TStyle {
public:
    // Each override records its arguments and then draws the base TStyle way, so the controls
    // still paint while the tests read what they asked for.
    TRect DrawEdge(TCanvas& canvas, const TRect& rect, TEdge edge) const override {
        edges.push_back(edge);
        return TStyle::DrawEdge(canvas, rect, edge);
    }
    void DrawElement(TCanvas& canvas, const TRect& rect, TStyleElement element, TElementStates states) const override {
        elements.push_back({element, states});
        TStyle::DrawElement(canvas, rect, element, states);
    }
    void DrawAlignedText(TCanvas& canvas, const TRect& rect, const WideString& text, const TTextFormat& format,
                  bool enabled) const override {
        texts.push_back({text, enabled});
        TStyle::DrawAlignedText(canvas, rect, text, format, enabled);
    }
    // The recordings are mutable because the overrides that append to them are const.
    mutable std::vector<TEdge> edges;
    mutable std::vector<std::pair<TStyleElement, TElementStates>> elements;
    mutable std::vector<std::pair<WideString, bool>> texts;
};

class StyledControls : public ::testing::Test {
protected:
    void SetUp() override {
        // Headless mode and the recorder are set before the form is shown, so the first paint
        // already goes through the recorder. TearDown uninstalls it before the fixture's members
        // are destroyed.
        UseHeadless();
        SetCurrentStyle(&recorder);
        form.SetClientSize(200, 100);
        form.Show();
    }
    void TearDown() override { SetCurrentStyle(nullptr); }
    template <class T>
    T* Add() {
        // Every control is made 80 x 30 at (10,10), owned and parented by the form. Tests move a
        // control when two must not overlap.
        auto* c = new T(&form);
        c->SetParent(&form);
        c->SetBounds(10, 10, 80, 30);
        return c;
    }
    // Repaints everything and forgets what earlier paints asked for.
    void Repaint() {
        // Invalidate followed by Frame paints the whole form again. Callers run Clear first, so
        // the recordings hold only this paint.
        form.Invalidate();
        Frame(form);
    }
    void Clear() {
        recorder.edges.clear();
        recorder.elements.clear();
        recorder.texts.clear();
    }
    TRecordingStyle recorder;
    // Members are destroyed in reverse order, so the form goes before the recorder it paints
    // through.
    TForm form{nullptr};
};

TEST_F(StyledControls, ButtonSaysItsStates) {
    auto* other = Add<TButton>();
    // Moving it to x = 100 keeps the two buttons apart and gives focus somewhere else to go.
    other->SetLeft(100);
    auto* b = Add<TButton>();
    b->SetCaption(u"&Go");
    struct Case {
        std::function<void()> act;
        TElementStates expected;
    };
    // The cases are cumulative: each one acts on the state the previous one left.
    const Case cases[] = {
        {[] {}, {}},
        {[&] { b->SetDefault(true); }, {esDefault}},
        {[&] { b->MouseDown(mbLeft, {}, 5, 5); }, {esDefault, esPressed}},
        {[&] { b->MouseMove({}, 500, 5); }, {esDefault}},
        {[&] { b->MouseUp(mbLeft, {}, 500, 5); b->SetDefault(false); b->SetFocus(); }, {esFocused}},
        {[&] { other->SetFocus(); b->SetEnabled(false); }, {esDisabled}},
    };
    for (const Case& c : cases) {
        c.act();
        Clear();
        Repaint();
        std::vector<TElementStates> asked;
        for (const auto& [element, states] : recorder.elements)
            if (element == seButton) asked.push_back(states);
        // Each repaint draws two faces, and the test takes the second, asked[1], as the one
        // belonging to b, the button added later.
        ASSERT_EQ(asked.size(), 2u) << "both buttons draw their face";
        EXPECT_EQ(asked[1], c.expected) << "asked " << asked[1].Bits() << ", expected " << c.expected.Bits();
    }
    bool caption = false;
    // The loop keeps the verdict from the last "Go" recorded, which comes from the final, disabled
    // paint. The "&" of "&Go" must not reach the style.
    for (const auto& [text, enabled] : recorder.texts)
        if (text == u"Go") caption = !enabled;
    EXPECT_TRUE(caption) << "the caption, without its accelerator, embossed when disabled";
}

TEST_F(StyledControls, FramesAskForTheirEdges) {
    struct Case {
        const char* name;
        std::function<void()> make;
        std::vector<TEdge> expected;
    };
    const Case cases[] = {
        {"raised panel", [&] { Add<TPanel>(); }, {edRaisedInner}},
        {"lowered panel, two wide, raised inside",
         [&] {
             auto* p = Add<TPanel>();
             p->SetBevelOuter(bvLowered);
             p->SetBevelWidth(2);
             p->SetBevelInner(bvRaised);
         },
         {edSunkenOuter, edSunkenOuter, edRaisedInner, edRaisedInner}},
        {"spaced panel", [&] { Add<TPanel>()->SetBevelOuter(bvSpace); }, {}},
        {"progress bar", [&] { Add<TProgressBar>(); }, {edSunkenOuter}},
        {"edit", [&] { Add<TWideEdit>(); }, {edSunken}},
        {"flat edit", [&] { Add<TWideEdit>()->SetCtl3D(false); }, {edFlat}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        while (form.ControlCount() > 0) delete form.Controls(0);
        c.make();
        Clear();
        Repaint();
        EXPECT_EQ(recorder.edges, c.expected);
    }
}

TEST_F(StyledControls, LabelsAndStaticTextsDrawTheirTextThroughTheStyle) {
    auto* label = Add<TLabel>();
    label->SetCaption(u"&Label");
    label->SetEnabled(false);
    auto* text = Add<TStaticText>();
    text->SetCaption(AnsiString("Static"));
    text->SetTop(50);
    Clear();
    Repaint();
    // The label arrives without its "&" and with its disabled flag. The AnsiString caption arrives
    // as the wide "Static".
    const std::vector<std::pair<WideString, bool>> expected = {{u"Label", false}, {u"Static", true}};
    EXPECT_EQ(recorder.texts, expected);
}

}  // namespace

namespace {

// A panel's side caption keeps clear of its bevel on either side: no ink in the three columns
// inside it.
TEST(PanelCaption, SideCaptionsKeepClearOfTheBevel) {
    UseHeadless();
    TForm form(nullptr);
    form.SetClientSize(200, 60);
    auto* panel = new TPanel(&form);
    panel->SetParent(&form);
    panel->SetBounds(10, 10, 120, 40);
    panel->SetBevelOuter(bvLowered);
    panel->SetCaption(u"Caption right");
    form.Show();
    // Any scanned pixel that is not face counts as caption ink.
    const std::uint32_t face = ColorToRGB(clBtnFace);
    for (TAlignment alignment : {taRightJustify, taLeftJustify}) {
        panel->SetAlignment(alignment);
        const TBitmap& f = Frame(form);
        int ink = 0, nearBevel = 0;
        // The panel covers x 10..129 and y 10..49, with its lowered bevel on the outer ring. The
        // scan covers the interior, x 11..128 and y 11..48.
        for (int y = 11; y < 49; ++y)
            for (int x = 11; x < 129; ++x) {
                if (RGBAt(f, x, y) == face) continue;
                ++ink;
                // Columns 11 to 13 and 126 to 128 are the three just inside the bevel on each
                // side.
                if (x < 14 || x > 125) ++nearBevel;
            }
        // Requiring more than 30 ink pixels proves the caption was drawn, so a count of zero near
        // the bevel means something.
        EXPECT_GT(ink, 30) << static_cast<int>(alignment);
        EXPECT_EQ(nearBevel, 0) << static_cast<int>(alignment);
    }
}

}  // namespace
