// Pixel rules of the canvas: which pixels each primitive paints, in which colour, and which it
// must leave alone.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/graphics/graphics.h"

using namespace korvane;

namespace {

// Pen and brush are TColor values that Picture compares through PixelFromRGB, so the background is
// a raw opaque pixel chosen to match neither after that conversion.
constexpr TColor kPen = clRed;
constexpr TColor kBrush = clBlue;
constexpr TPixel kBackground = 0xFF00FF00;  // green: neither pen nor brush

// The picture as text: P = pen colour, B = brush colour, . = untouched, ? = anything else.
std::vector<std::string> Picture(const TBitmap& b) {
    std::vector<std::string> rows;
    for (int y = 0; y < b.Height(); ++y) {
        std::string row;
        for (int x = 0; x < b.Width(); ++x) {
            const TPixel p = b.Pixel(x, y);
            // Any pixel that is not exactly pen, brush or background shows as '?', and no expected
            // picture contains '?', so blended edges or a wrong colour make the case fail.
            row += p == PixelFromRGB(kPen) ? 'P' : p == PixelFromRGB(kBrush) ? 'B' : p == kBackground ? '.' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

// Rows are joined with newlines so that a failing EXPECT_EQ prints both pictures as grids that can
// be compared by eye.
std::string Joined(const std::vector<std::string>& rows) {
    std::string s;
    for (const auto& r : rows)
        s += r + "\n";
    return s;
}

struct ShapeCase {
    const char* name;
    std::function<void(TCanvas&)> draw;
    std::vector<std::string> expected;  // its size is the bitmap's
};

void ExpectPictures(const std::vector<ShapeCase>& cases) {
    for (const auto& c : cases) {
        // Labels any failure with the case name, because every case runs inside the same loop.
        SCOPED_TRACE(c.name);
        // Width comes from the first row and height from the row count, so each expected picture
        // must be non-empty with rows of equal length; the background fill is what makes untouched
        // pixels read '.'.
        TBitmap bmp(int(c.expected[0].size()), int(c.expected.size()), kBackground);
        TCanvas canvas(bmp);
        // Colours are set here so that each case only changes style or width; a case that sets a
        // colour overrides these.
        canvas.Pen().SetColor(kPen);
        canvas.Brush().SetColor(kBrush);
        c.draw(canvas);
        EXPECT_EQ(Joined(Picture(bmp)), Joined(c.expected));
    }
}

}  // namespace

// Boxes are half-open: Rectangle(1, 1, 6, 5) covers x 1..5 and y 1..4, so the outline is columns 1
// and 5 and rows 1 and 4, and column 6 and row 5 stay untouched.
TEST(CanvasShapes, PaintExactlyTheirPixels) {
    // The pictures read best one row per line.
    // clang-format off
    ExpectPictures({
        {"rectangle: outline on the first and last row/column, right and bottom excluded",
         [](TCanvas& c) { c.Rectangle(1, 1, 6, 5); },
         {"........",
          ".PPPPP..",
          ".PBBBP..",
          ".PBBBP..",
          ".PPPPP..",
          "........"}},
        {"rectangle with swapped corners is the same box",
         [](TCanvas& c) { c.Rectangle(6, 5, 1, 1); },
         {"........",
          ".PPPPP..",
          ".PBBBP..",
          ".PBBBP..",
          ".PPPPP..",
          "........"}},
        {"clear pen: the brush takes the whole box",
         [](TCanvas& c) {
             c.Pen().SetStyle(psClear);
             c.Rectangle(1, 1, 6, 5);
         },
         {"........",
          ".BBBBB..",
          ".BBBBB..",
          ".BBBBB..",
          ".BBBBB..",
          "........"}},
        {"clear brush: the inside stays",
         [](TCanvas& c) {
             c.Brush().SetStyle(bsClear);
             c.Rectangle(1, 1, 6, 5);
         },
         {"........",
          ".PPPPP..",
          ".P...P..",
          ".P...P..",
          ".PPPPP..",
          "........"}},
        {"thick pen grows inwards",
         [](TCanvas& c) {
             c.Pen().SetWidth(2);
             // The box covers x 0..6 and y 0..5; a width of 2 puts the pen on columns 0-1 and 5-6
             // and rows 0-1 and 4-5, which leaves brush only at x 2..4, y 2..3.
             c.Rectangle(0, 0, 7, 6);
         },
         {"PPPPPPP.",
          "PPPPPPP.",
          "PPBBBPP.",
          "PPBBBPP.",
          "PPPPPPP.",
          "PPPPPPP.",
          "........"}},
        {"one-pixel-wide rectangle is all outline",
         [](TCanvas& c) { c.Rectangle(2, 0, 3, 3); },
         {"..P.",
          "..P.",
          "..P.",
          "...."}},
        {"empty rectangle paints nothing",
         [](TCanvas& c) {
             // Zero width here and zero height in the next call: neither draws anything, not even
             // a one-pixel outline.
             c.Rectangle(2, 1, 2, 3);
             c.Rectangle(0, 2, 3, 2);
         },
         {"....",
          "....",
          "...."}},
        // Pixel centres inside ((x-3)/3.5)^2 + ((y-2)/2.5)^2 <= 1; outline = 4-neighbour boundary.
        {"ellipse 7x5",
         [](TCanvas& c) { c.Ellipse(0, 0, 7, 5); },
         {".PPPPP.",
          "PBBBBBP",
          "PBBBBBP",
          "PBBBBBP",
          ".PPPPP."}},
        {"circle 9x9: 8-connected outline without gaps",
         [](TCanvas& c) { c.Ellipse(0, 0, 9, 9); },
         {"..PPPPP..", ".PBBBBBP.", "PBBBBBBBP", "PBBBBBBBP", "PBBBBBBBP", "PBBBBBBBP", "PBBBBBBBP", ".PBBBBBP.",
          "..PPPPP.."}},
        {"flat ellipse 10x2: rows at y = +-0.5 of a half-height of 1",
         [](TCanvas& c) { c.Ellipse(0, 0, 10, 2); },
         {".PPPPPPPP.",
          ".PPPPPPPP."}},
        {"circle with a clear pen is all brush",
         [](TCanvas& c) {
             c.Pen().SetStyle(psClear);
             // The brush takes over the pixels the outline would have used, so the shape is
             // exactly the 9x9 circle above.
             c.Ellipse(0, 0, 9, 9);
         },
         {"..BBBBB..", ".BBBBBBB.", "BBBBBBBBB", "BBBBBBBBB", "BBBBBBBBB", "BBBBBBBBB", "BBBBBBBBB", ".BBBBBBB.",
          "..BBBBB.."}},
        {"round rectangle: 9x9 corner quarters, straight sides between",
         [](TCanvas& c) { c.RoundRect(0, 0, 12, 11, 9, 9); },
         {"..PPPPPPPP..", ".PBBBBBBBBP.", "PBBBBBBBBBBP", "PBBBBBBBBBBP", "PBBBBBBBBBBP", "PBBBBBBBBBBP",
          "PBBBBBBBBBBP", "PBBBBBBBBBBP", "PBBBBBBBBBBP", ".PBBBBBBBBP.", "..PPPPPPPP.."}},
        {"round rectangle with corner 1 is a rectangle",
         [](TCanvas& c) { c.RoundRect(0, 0, 5, 4, 1, 9); },
         {"PPPPP",
          "PBBBP",
          "PBBBP",
          "PPPPP"}},
        {"corner larger than the box clamps to it: the ellipse",
         [](TCanvas& c) { c.RoundRect(0, 0, 7, 5, 50, 5); },
         {".PPPPP.",
          "PBBBBBP",
          "PBBBBBP",
          "PBBBBBP",
          ".PPPPP."}},
    });
    // clang-format on
}

TEST(CanvasShapes, RoundRect225x23CornersAndEdges) {
    // The bitmap is larger than the box, so column 225 and row 23 can show that nothing is painted
    // past the exclusive right and bottom edges.
    TBitmap bmp(230, 26, kBackground);
    TCanvas c(bmp);
    c.Pen().SetColor(kPen);
    c.Brush().SetColor(kBrush);
    c.RoundRect(0, 0, 225, 23, 5, 5);
    // 5x5 corner ellipse: rows 0 and 22 start one pixel in, every other row is full width.
    const std::vector<std::string> topLeft = {".PPP", "PBBB", "PBBB", "PBBB"};
    const std::vector<std::string> bottomRight = {"BBBP.", "BBBP.", "BBBP.", "PPP..", "....."};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(Picture(bmp)[y][x], topLeft[y][x]) << x << "," << y;
    // This block starts at (221, 19), so it covers x 221..225 and y 19..23; its last column and
    // last row lie just outside the box.
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(Picture(bmp)[19 + y][221 + x], bottomRight[y][x]) << 221 + x << "," << 19 + y;
    // Straight edges: top and bottom rows in the pen from x=1 to 223, sides from y=1 to 21.
    const auto pic = Picture(bmp);
    // substr(1, 223) covers x 1..223, every column except the corner columns 0 and 224, where the
    // rounded corners leave gaps.
    EXPECT_EQ(pic[0].substr(1, 223), std::string(223, 'P'));
    EXPECT_EQ(pic[22].substr(1, 223), std::string(223, 'P'));
    for (int y = 1; y <= 21; ++y) {
        EXPECT_EQ(pic[y][0], 'P') << y;
        EXPECT_EQ(pic[y][224], 'P') << y;
        EXPECT_EQ(pic[y][225], '.') << y;
    }
    // Row 11 is halfway down, and the whole interior from x 1 to 223 must be brush there.
    EXPECT_EQ(pic[11].substr(1, 223), std::string(223, 'B'));
    EXPECT_EQ(pic[23], std::string(230, '.'));
}

TEST(CanvasShapes, Rectangle225x23CornersAndEdges) {
    TBitmap bmp(230, 26, kBackground);
    TCanvas c(bmp);
    c.Pen().SetColor(kPen);
    c.Brush().SetColor(kBrush);
    c.Rectangle(0, 0, 225, 23);
    const auto pic = Picture(bmp);
    // 225 pen pixels cover x 0..224, and x 225 must be untouched; unlike RoundRect, the corners
    // are included.
    EXPECT_EQ(pic[0].substr(0, 226), std::string(225, 'P') + ".");
    EXPECT_EQ(pic[22].substr(0, 226), std::string(225, 'P') + ".");
    EXPECT_EQ(pic[1].substr(0, 3), "PBB");
    // x 222..225 reads brush, brush, pen at the last column inside, then background past the edge.
    EXPECT_EQ(pic[21].substr(222, 4), "BBP.");
    EXPECT_EQ(pic[22][224], 'P');  // the bottom-right corner of the outline
    EXPECT_EQ(pic[23], std::string(230, '.'));
}

TEST(CanvasLines, PaintUpToButNotTheEndPoint) {
    // The pictures read best one row per line.
    // clang-format off
    ExpectPictures({
        {"horizontal, left to right",
         [](TCanvas& c) {
             c.MoveTo(1, 1);
             // Paints x 1..4: the start point is included and the end point (5, 1) is left for the
             // next segment.
             c.LineTo(5, 1);
         },
         {"......",
          ".PPPP.",
          "......"}},
        {"horizontal, right to left",
         [](TCanvas& c) {
             c.MoveTo(5, 1);
             // Drawn backwards it paints x 5..2, so the picture is shifted one column right from
             // the line above rather than being the same.
             c.LineTo(1, 1);
         },
         {"......",
          "..PPPP",
          "......"}},
        {"vertical",
         [](TCanvas& c) {
             c.MoveTo(1, 0);
             c.LineTo(1, 3);
         },
         {".P..",
          ".P..",
          ".P..",
          "...."}},
        {"diagonal",
         [](TCanvas& c) {
             c.MoveTo(0, 0);
             c.LineTo(3, 3);
         },
         {"P...",
          ".P..",
          "..P.",
          "...."}},
        {"shallow slope: one pixel per column",
         [](TCanvas& c) {
             c.MoveTo(0, 0);
             // The ideal y is x/3, rounded per column: x 0 and 1 give 0, x 2..4 give 1, x 5 gives
             // 2, and x 6 is the excluded end point.
             c.LineTo(6, 2);
         },
         {"PP.....",
          "..PPP..",
          ".....P.",
          "......."}},
        {"polyline: each joint painted by the next segment, the last point unpainted",
         [](TCanvas& c) {
             // Each segment paints its start but not its end, so (3, 0) is painted by the second
             // segment and (3, 3) by none.
             c.Polyline({{0, 0}, {3, 0}, {3, 3}});
         },
         {"PPPP",
          "...P",
          "...P",
          "...."}},
        {"dotted: every other pixel",
         [](TCanvas& c) {
             c.Pen().SetStyle(psDot);
             c.MoveTo(0, 0);
             // Points x 0..6 are candidates and the even ones are painted; x 7 is the excluded end
             // point.
             c.LineTo(7, 0);
         },
         {"P.P.P.P."}},
        {"clear pen draws nothing",
         [](TCanvas& c) {
             c.Pen().SetStyle(psClear);
             c.MoveTo(0, 0);
             c.LineTo(3, 0);
         },
         {"...."}},
        {"width 3 stamps a centred square per point",
         [](TCanvas& c) {
             c.Pen().SetWidth(3);
             c.MoveTo(1, 1);
             // Points x 1 and 2 each stamp a 3x3 square centred on them, giving x 0..3 and y 0..2.
             c.LineTo(3, 1);
         },
         {"PPPP.",
          "PPPP.",
          "PPPP.",
          "....."}},
    });
    // clang-format on
}

TEST(CanvasLines, PenPositionMovesToTheEnd) {
    TBitmap bmp(4, 4, kBackground);
    TCanvas c(bmp);
    c.MoveTo(1, 2);
    // LineTo leaves the pen at its end point.
    c.LineTo(3, 0);
    EXPECT_EQ(c.PenPos(), (TPoint{3, 0}));
    c.Polyline({{0, 0}, {2, 2}});
    // Polyline leaves the pen position where LineTo put it.
    EXPECT_EQ(c.PenPos(), (TPoint{3, 0}));
}

TEST(CanvasFills, RectsFramesAndRuns) {
    // The pictures read best one row per line.
    // clang-format off
    ExpectPictures({
        {"FillRect one pixel high", [](TCanvas& c) { c.FillRect(Rect(1, 1, 4, 2)); }, {".....", ".BBB.", "....."}},
        {"FillRect with a clear brush does nothing",
         [](TCanvas& c) {
             c.Brush().SetStyle(bsClear);
             // With a clear brush FillRect paints nothing at all; it does not fall back to any
             // other colour.
             c.FillRect(Rect(0, 0, 3, 2));
         },
         {"...",
          "..."}},
        {"FrameRect in the brush colour",
         [](TCanvas& c) { c.FrameRect(Rect(0, 0, 4, 3)); },
         {"BBBB.",
          "B..B.",
          "BBBB.",
          "....."}},
        {"HorzLine fills [x1, x2) of one row",
         [](TCanvas& c) {
             // Paints x 1..3 of row 1 in the pen colour.
             c.HorzLine(1, 4, 1, kPen);
             // x1 equal to x2 is an empty run and paints nothing.
             c.HorzLine(3, 3, 0, kPen);
         },
         {".....",
          ".PPP.",
          "....."}},
        {"SetPixel", [](TCanvas& c) { c.SetPixel(2, 1, kBrush); }, {"....", "..B."}},
    });
    // clang-format on
}

TEST(CanvasFills, FocusRectInvertsEveryOtherPixelAndUndoesItself) {
    TBitmap bmp(6, 5, 0xFF102030);
    TCanvas c(bmp);
    // Copied before drawing so that the second DrawFocusRect can be compared with the original
    // pixels.
    const TBitmap before = bmp;
    c.DrawFocusRect(Rect(0, 0, 5, 4));
    // Inversion flips the colour bits and keeps the alpha byte.
    const TPixel inverted = 0xFF102030 ^ 0x00FFFFFF;
    // 'X' must be inverted, '.' must be unchanged and ' ' is not checked. On the outline of x
    // 0..4, y 0..3, the inverted pixels are exactly those where x+y is even.
    const std::vector<std::string> expected = {"X.X.X.", ".   ..", "X   X.", ".X.X..", "......"};
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x) {
            const char want = expected[y][x];
            if (want == ' ') continue;
            EXPECT_EQ(bmp.Pixel(x, y), want == 'X' ? inverted : 0xFF102030u) << x << "," << y;
        }
    EXPECT_EQ(bmp.Pixel(2, 2), 0xFF102030u);  // the inside is not touched
    // Drawing the same focus rectangle again inverts the same pixels back, because inverting twice
    // restores them.
    c.DrawFocusRect(Rect(0, 0, 5, 4));
    EXPECT_TRUE(bmp == before);
}

TEST(CanvasClip, DrawingStaysInsideClipAndTarget) {
    TBitmap bmp(10, 6, kBackground);
    TCanvas c;
    // The clip is in canvas coordinates, so it covers bitmap x 2..6 and y 1..3.
    c.SetTarget(&bmp, {2, 1}, Rect(0, 0, 5, 3));  // canvas (0,0) is bitmap (2,1)
    c.Pen().SetColor(kPen);
    c.Brush().SetColor(kBrush);
    // A fill far larger than the target is cut to the clip: three brush rows from column 2 to
    // column 6.
    c.FillRect(Rect(-5, -5, 50, 50));
    c.MoveTo(-3, 1);
    // Canvas row 1 is bitmap row 2; the line overwrites the brush there and is cut at both ends by
    // the clip.
    c.LineTo(40, 1);
    // clang-format off
    EXPECT_EQ(Joined(Picture(bmp)), Joined({"..........",
                                            "..BBBBB...",
                                            "..PPPPP...",
                                            "..BBBBB...",
                                            "..........",
                                            ".........."}));
    // clang-format on
    EXPECT_EQ(c.Pixels(0, 1), ColorToRGB(kPen));
    EXPECT_EQ(c.Pixels(-3, 0), MakeTColor(0xFFFFFFFF));  // outside the bitmap

    // A narrowed clip is undone by restoring the saved state.
    const auto state = c.SaveState();
    // Narrows the clip to canvas column 1, which is bitmap column 3.
    c.IntersectClipRect(Rect(1, 0, 2, 3));
    c.Brush().SetColor(kPen);
    c.FillRect(Rect(0, 0, 5, 3));
    // Only bitmap column 3 changes in this row; the rest keeps the earlier brush.
    EXPECT_EQ(Picture(bmp)[3], "..BPBBB...");
    c.RestoreState(state);
    // Restoring the state returns the clip to the rectangle SetTarget gave it.
    EXPECT_EQ(c.ClipRect(), Rect(0, 0, 5, 3));

    // A clip reaching past the bitmap is cut to it.
    c.SetTarget(&bmp, {7, 4}, Rect(-10, -10, 10, 10));
    c.Ellipse(-2, -2, 20, 20);
    c.Rectangle(0, 0, 20, 20);
    c.RoundRect(-1, -1, 30, 30, 6, 6);
    // The shapes start at canvas x -2, which is bitmap column 5, so columns 0..4 of the bottom row
    // must stay untouched.
    EXPECT_EQ(Picture(bmp)[5].substr(0, 5), ".....");
}

TEST(CanvasClip, NoTargetDrawsNothingAndDoesNotCrash) {
    TCanvas c;
    c.MoveTo(0, 0);
    c.LineTo(10, 10);
    c.Rectangle(0, 0, 5, 5);
    c.RoundRect(0, 0, 5, 5, 2, 2);
    c.Ellipse(0, 0, 5, 5);
    c.FillRect(Rect(0, 0, 5, 5));
    c.FrameRect(Rect(0, 0, 5, 5));
    c.DrawFocusRect(Rect(0, 0, 5, 5));
    c.SetPixel(1, 1, clRed);
    c.HorzLine(0, 5, 0, clRed);
    c.TextOut(0, 0, WideString(u"x"));
    c.Draw(0, 0, TBitmap(2, 2));
    EXPECT_EQ(c.Pixels(0, 0), MakeTColor(0xFFFFFFFF));
    // With no target nothing is painted, yet LineTo still moves the pen, and none of the later
    // calls moves it.
    EXPECT_EQ(c.PenPos(), (TPoint{10, 10}));
}

TEST(CanvasClip, HugeShapesOnlyWorkOutVisibleRows) {
    TBitmap bmp(8, 8, kBackground);
    TCanvas c(bmp);
    c.Pen().SetColor(kPen);
    c.Brush().SetColor(kBrush);
    // The 8x8 target sits at the centre of an ellipse two million pixels across, far from its
    // outline, so every visible pixel is brush.
    c.Ellipse(-1000000, -1000000, 1000000, 1000000);
    EXPECT_EQ(Picture(bmp)[4], "BBBBBBBB");
}

TEST(CanvasClip, LongLinesKeepTheirSlopeInsideTheClip) {
    // From far outside on both sides: only the middle crosses the 8x8 target. At x = k the ideal
    // line is at y = 2 + 2k/1e6 (shallow) and x = 4 + k/1e6 (steep), so rows/columns 2 and 4.
    // The pictures read best one row per line.
    // clang-format off
    ExpectPictures({
        {"shallow",
         [](TCanvas& c) {
             c.MoveTo(-1000000, 0);
             c.LineTo(1000000, 4);
         },
         {"........",
          "........",
          "PPPPPPPP",
          "........"}},
        {"steep, drawn backwards",
         [](TCanvas& c) {
             c.MoveTo(5, 1000000);
             c.LineTo(3, -1000000);
         },
         {"....P...",
          "....P...",
          "....P..."}},
    });
    // clang-format on
}

TEST(CanvasDraw, BlendsStraightAlphaOverTheTarget) {
    // Pixels are ARGB with blue in the low byte, so this is opaque blue.
    TBitmap bmp(6, 2, 0xFF0000FF);  // opaque blue
    TCanvas c(bmp);
    TBitmap src(4, 1);
    src.SetPixel(0, 0, 0x00C86400);  // alpha 0: leaves the target
    src.SetPixel(1, 0, 0x80C86400);  // alpha 128 of (200, 100, 0)
    src.SetPixel(2, 0, 0xFFC86400);  // alpha 255: copies
    src.SetPixel(3, 0, 0x01FFFFFF);  // alpha 1 still counts
    // The source lands at bitmap x 1..4 of row 1; the checks on (5, 1) and (2, 0) show that
    // nothing else changes.
    c.Draw(1, 1, src);
    EXPECT_EQ(bmp.Pixel(1, 1), 0xFF0000FFu);
    // (200*128 + 0*127)/255 = 100.4; (100*128)/255 = 50.2; (0*128 + 255*127)/255 = 127
    EXPECT_EQ(bmp.Pixel(2, 1), 0xFF64327Fu);
    EXPECT_EQ(bmp.Pixel(3, 1), 0xFFC86400u);
    // (255*1 + 0*254)/255 = 1 for red and green; blue stays 255
    EXPECT_EQ(bmp.Pixel(4, 1), 0xFF0101FFu);
    EXPECT_EQ(bmp.Pixel(5, 1), 0xFF0000FFu);
    EXPECT_EQ(bmp.Pixel(2, 0), 0xFF0000FFu);

    // Clipped at the target's edges, and through the origin.
    c.SetTarget(&bmp, {1, 0}, Rect(0, 0, 2, 2));
    TBitmap opaque(5, 5, 0xFFFFFFFF);
    // The 5x5 opaque source covers canvas -1..3 but is cut to the clip, so only bitmap x 1..2, y
    // 0..1 turn white.
    c.Draw(-1, -1, opaque);
    EXPECT_EQ(bmp.Pixel(0, 0), 0xFF0000FFu);
    EXPECT_EQ(bmp.Pixel(1, 0), 0xFFFFFFFFu);
    EXPECT_EQ(bmp.Pixel(2, 1), 0xFFFFFFFFu);
    // Just outside the clip, this pixel keeps the opaque copy from the first Draw.
    EXPECT_EQ(bmp.Pixel(3, 1), 0xFFC86400u);
}

TEST(CanvasColors, SystemColoursResolveThroughTheScheme) {
    TBitmap bmp(1, 1, kBackground);
    TCanvas c(bmp);
    c.SetPixel(0, 0, clBtnFace);
    // The test expects clBtnFace to come out as entry 15 of the default scheme, so SetPixel
    // resolves system colours through the scheme before converting them to a pixel.
    EXPECT_EQ(bmp.Pixel(0, 0), PixelFromRGB(DefaultColorScheme()[15]));
}
