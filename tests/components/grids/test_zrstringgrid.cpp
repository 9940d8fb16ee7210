// The string grid's drawing on pixels: raised and flat titles with their shading, cell lines in the
// four option cases, the selected band with and without the focus, the ten layouts, image and
// square markers, and a handler that stops the drawing. Every system colour is distinct, so a
// pixel tells which rule drew it; positions come from the rules and the font's own measures.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "components/grids/Zrstringgrid.h"
#include "framework/core/streaming.h"
#include "framework/core/strings.h"
#include "tests/support/kit.h"

using namespace korvane;

namespace {

TColorScheme DistinctScheme() {
    TColorScheme s{};
    for (int i = 0; i < kSystemColorCount; ++i) s[i] = RGB(20 + i * 7, 230 - i * 6, 60 + i * 5);
    return s;
}

std::uint32_t C(TColor c) { return ColorToRGB(c); }

constexpr TColor kLines = RGB(1, 2, 3);
constexpr int kColW = 120, kRowH = 38;
constexpr int GX = 10, GY = 10;  // the grid on the form; no border, no bars: cell (c, r) at (120c, 38r)
const std::uint32_t kImageColours[] = {0x1020D0, 0x20D010, 0xD02010, 0x808020};  // 0x00BBGGRR

struct Box {
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;  // inclusive
    bool Empty() const { return right < 0; }
    int Width() const { return right - left + 1; }
    int Height() const { return bottom - top + 1; }
};

// Where the pixels unlike `background` lie inside r.
Box InkBox(const TBitmap& frame, const TRect& r, std::uint32_t background) {
    Box b;
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x)
            if (RGBAt(frame, x, y) != background) {
                b.left = std::min(b.left, x), b.right = std::max(b.right, x);
                b.top = std::min(b.top, y), b.bottom = std::max(b.bottom, y);
            }
    return b;
}

// The ink of a text drawn alone at (0, 0) in a font, window text on window colour as in a cell:
// where its pixels lie relative to its origin.
Box TextInk(const TFont& font, const WideString& text) {
    TBitmap bitmap(400, 100, PixelFromRGB(ColorToRGB(clWindow)));
    TCanvas canvas(bitmap);
    canvas.Font().Assign(font);
    canvas.Font().SetColor(clWindowText);
    canvas.Brush().SetStyle(bsClear);
    canvas.TextOut(0, 0, text);
    return InkBox(bitmap, {0, 0, 400, 100}, ColorToRGB(clWindow));
}

class StringGrid : public ::testing::Test {
protected:
    void SetUp() override {
        UseHeadless();
        SetColorScheme(&scheme);  // before the grid: it takes the caption colours when made
        form = std::make_unique<TForm>(nullptr);
        form->SetClientSize(GX + 3 * kColW + 20, GY + 6 * kRowH + 20);
        grid = new TZRStringGrid(form.get());
        grid->SetParent(form.get());
        grid->SetBorderStyle(bsNone);
        grid->SetScrollBars(ssNone);
        grid->SetBounds(GX, GY, 3 * kColW, 5 * kRowH);
        grid->SetColCount(3);
        grid->SetFixedCols(0);
        grid->SetRowCount(5);
        grid->SetDefaultColWidth(kColW);
        grid->SetDefaultRowHeight(kRowH);
        grid->SetLinesColor(kLines);
        images = new TImageList(form.get());
        for (std::uint32_t colour : kImageColours) images->Add(TBitmap(16, 16, PixelFromRGB(colour)));
        grid->SetImageList(images);
        other = new TZRStringGrid(form.get());  // something else to hold the focus
        other->SetParent(form.get());
        other->SetBounds(GX + 3 * kColW + 5, GY, 10, 10);
        form->Show();
        other->SetFocus();
        Pump();
    }
    void TearDown() override {
        SaveFrameIfFailed(form->BackBuffer(), "zrstringgrid");
        form.reset();
        SetColorScheme(nullptr);
    }

    // The form's pixel at a point of the grid.
    std::uint32_t At(int x, int y) {
        Frame(*form);
        return RGBAt(form->BackBuffer(), GX + x, GY + y);
    }
    const TBitmap& Shot() { return Frame(*form); }
    // A rectangle of the grid in form coordinates.
    static TRect OnForm(const TRect& r) { return r.Offset(GX, GY); }
    // Data cell (0, 1) shows `text` in `layout`; every other data cell is empty.
    void OneCell(const WideString& text, TZRGridColType layout) {
        grid->OnGetCell = [text, layout](TObject*, int col, int row, WideString& t, TZRGridColType& l) {
            if (col == 1 && row == 1) t = text, l = layout;
        };
        grid->Invalidate();
    }

    TColorScheme scheme = DistinctScheme();
    std::unique_ptr<TForm> form;
    TZRStringGrid* grid = nullptr;
    TZRStringGrid* other = nullptr;
    TImageList* images = nullptr;
};

// One blend of the shading rules: (1 - w) a + w b per component, truncated.
std::uint32_t Blend(std::uint32_t a, std::uint32_t b, float w) {
    auto mix = [w](int x, int y) { return static_cast<int>((1 - w) * x + w * y); };
    return mix(GetRValue(a), GetRValue(b)) | mix(GetGValue(a), GetGValue(b)) << 8 | mix(GetBValue(a), GetBValue(b)) << 16;
}
std::uint32_t Darker(std::uint32_t c) {
    auto d = [](int x) { return std::max(0, x - 25); };
    return d(GetRValue(c)) | d(GetGValue(c)) << 8 | d(GetBValue(c)) << 16;
}

TEST_F(StringGrid, RaisedTitleHasAWhiteAndBlackFrameAndADarkerShadeAtItsEdges) {
    // Title cell (0, 0): the frame on its outermost pixels, the shade on the 36 rows inside.
    EXPECT_EQ(At(0, 0), 0xFFFFFFu);
    EXPECT_EQ(At(60, 0), 0xFFFFFFu);
    EXPECT_EQ(At(0, 20), 0xFFFFFFu);
    EXPECT_EQ(At(119, 0), 0x000000u) << "the dark edges own the top-right corner";
    EXPECT_EQ(At(119, 20), 0x000000u);
    EXPECT_EQ(At(60, 37), 0x000000u);
    EXPECT_EQ(At(0, 37), 0x000000u) << "and the bottom-left one";
    const std::uint32_t base = C(clBtnFace), dark = Darker(base);
    const int top = 1, span = 36 - 1;  // rows 1 to 36, t = (y - 1) / 35
    for (int y : {1, 2, 3, 5, 6, 18, 31, 33, 35, 36}) {
        const float t = static_cast<float>(y - top) / span;
        const float w = t < 0.15f ? 1 - (20.0f / 3) * t : t > 0.85f ? 1 - (20.0f / 3) * (1 - t) : 0.0f;
        EXPECT_EQ(At(3, y), Blend(base, dark, w)) << "row " << y;
    }
    EXPECT_EQ(At(3, 1), dark);
    EXPECT_EQ(At(3, 36), dark);
    EXPECT_EQ(At(3, 18), base);
    // A new FixedColor is shaded from its own components.
    grid->SetFixedColor(RGB(100, 10, 200));
    EXPECT_EQ(At(3, 1), static_cast<std::uint32_t>(RGB(75, 0, 175)));
    EXPECT_EQ(At(3, 18), static_cast<std::uint32_t>(RGB(100, 10, 200)));
}

TEST_F(StringGrid, FlatTitlesAndDataCellsDrawTheirOwnRightAndBottomLinesByTheOptions) {
    struct Case {
        bool vert, horz;
    };
    const Case cases[] = {{true, true}, {true, false}, {false, true}, {false, false}};
    grid->SetFixedFlat(true);
    const std::uint32_t base = C(clBtnFace), dark = Darker(base), window = C(clWindow);
    for (const Case& c : cases) {
        TGridOptions o;
        if (c.vert) o << goFixedVertLine << goVertLine;
        if (c.horz) o << goFixedHorzLine << goHorzLine;
        grid->SetOptions(o);
        const std::string what = std::string(c.vert ? "V" : "-") + (c.horz ? "H" : "-");
        // Title (0, 0): its right column and bottom row; no line on the left or the top.
        EXPECT_EQ(At(119, 18), c.vert ? C(kLines) : base) << what;
        EXPECT_EQ(At(60, 37), c.horz ? C(kLines) : dark) << what << ": the shade's last row when no line";
        EXPECT_EQ(At(119, 37), c.vert || c.horz ? C(kLines) : dark) << what;
        EXPECT_EQ(At(0, 18), base) << what;
        EXPECT_EQ(At(60, 0), dark) << what;
        // Data cell (0, 1) spans rows 38 to 75.
        EXPECT_EQ(At(119, 56), c.vert ? C(kLines) : window) << what;
        EXPECT_EQ(At(60, 75), c.horz ? C(kLines) : window) << what;
        EXPECT_EQ(At(119, 75), c.vert || c.horz ? C(kLines) : window) << what;
        EXPECT_EQ(At(0, 56), window) << what;
        EXPECT_EQ(At(60, 38), window) << what;
    }
}

TEST_F(StringGrid, TheSelectedBandShadesTowardsTheGradientColourAndFollowsTheFocus) {
    grid->SetSelection({0, 1, 1, 1});  // cells (0, 1) and (1, 1); (1, 1) is the current one
    auto band = [this](bool focused) {
        // Data cell (0, 1) inside its lines: rows 38 to 74, t = (y - 38) / 36.
        const std::uint32_t a = C(focused ? clActiveCaption : clInactiveCaption);
        const std::uint32_t g = C(focused ? clGradientActiveCaption : clGradientInactiveCaption);
        for (int y : {38, 39, 40, 42, 43, 56, 70, 72, 74}) {
            const float t = static_cast<float>(y - 38) / 36;
            const float w = t < 0.12f ? 0.7f - 5 * t : t > 0.88f ? 0.7f - 5 * (1 - t) : 0.0f;
            EXPECT_EQ(At(3, y), Blend(a, g, w)) << (focused ? "focused" : "unfocused") << ", row " << y;
            EXPECT_EQ(At(123, y), Blend(a, g, w)) << "the current cell, row " << y;
        }
        EXPECT_EQ(At(3, 56), a) << "the middle is the plain caption colour";
    };
    // Unfocused without ShowAlwaysCaption: like any other row.
    EXPECT_EQ(At(3, 56), C(clWindow));
    EXPECT_EQ(At(3, 38), C(clWindow));
    grid->SetShowAlwaysCaption(true);
    band(false);
    grid->SetShowAlwaysCaption(false);
    grid->SetFocus();
    band(true);

    // The caption text colour: the active one with the focus, the inactive one without. The text
    // lies in the band's plain middle, so it shows exactly as drawn on the caption colour alone.
    OneCell(u"Caption", gctText);
    auto drawnOn = [this](TColor band, TColor text) {
        TBitmap picture(119, 37, PixelFromRGB(C(band)));
        TCanvas canvas(picture);
        canvas.Font().Assign(grid->Font());
        canvas.Font().SetColor(text);
        canvas.Brush().SetStyle(bsClear);
        canvas.TextOut(4, (37 - canvas.TextHeight(WideString(u"Wp"))) / 2, WideString(u"Caption"));
        return picture;
    };
    auto same = [this](const TBitmap& expected) {
        const TBitmap& frame = Shot();
        for (int y = 5; y < 32; ++y)  // rows 43 to 69: no shade
            for (int x = 0; x < 119; ++x)
                if (RGBAt(frame, GX + x, GY + 38 + y) != RGBAt(expected, x, y)) return false;
        return true;
    };
    EXPECT_TRUE(same(drawnOn(clActiveCaption, clCaptionText)));
    grid->SetShowAlwaysCaption(true);
    other->SetFocus();
    EXPECT_TRUE(same(drawnOn(clInactiveCaption, clInactiveCaptionText)));
    EXPECT_FALSE(same(drawnOn(clInactiveCaption, clCaptionText)));
}

// The shading components are taken when the grid is made and again whenever another colour scheme
// comes in force: titles and the selected band then shade like the text, lines and background.
TEST_F(StringGrid, ShadesFollowTheColourSchemeInForce) {
    grid->SetSelection({0, 1, 0, 1});
    grid->SetShowAlwaysCaption(true);
    grid->SetFocus();
    auto check = [this](const char* what) {
        const std::uint32_t base = C(clBtnFace);
        const std::uint32_t a = C(clActiveCaption), g = C(clGradientActiveCaption);
        EXPECT_EQ(At(3, 1), Darker(base)) << what << ": the title's first shaded row";
        EXPECT_EQ(At(3, 18), base) << what << ": the title's middle";
        EXPECT_EQ(At(3, 38), Blend(a, g, 0.7f)) << what << ": the band's first row";
        EXPECT_EQ(At(3, 56), a) << what << ": the band's middle";
        EXPECT_EQ(At(60, 75), C(kLines)) << what;
    };
    check("the scheme the grid was made under");
    TColorScheme second = scheme;
    second[15] = RGB(200, 120, 40);  // clBtnFace
    second[2] = RGB(10, 90, 170);    // clActiveCaption
    second[27] = RGB(240, 30, 60);   // clGradientActiveCaption
    SetColorScheme(&second);
    form->Invalidate();
    check("another scheme");
    // Changed in place and installed again: still taken again.
    second[15] = RGB(90, 200, 120);
    second[2] = RGB(160, 40, 220);
    SetColorScheme(&second);
    form->Invalidate();
    check("the same scheme changed");
    SetColorScheme(&scheme);
}

// A cell's content: R is the data cell (0, 1) inside its lines, 119 x 37 from (0, 38).
TEST_F(StringGrid, TheTenLayoutsPlaceTextAndImagesByTheirRules) {
    const TRect R{0, 38, 119, 75};
    const int W = R.Width(), H = R.Height();
    TFont font;
    font.Assign(grid->Font());
    TCanvas measure;
    measure.Font().Assign(font);
    const int th = measure.TextHeight(WideString(u"Wp"));
    auto tw = [&measure](const WideString& t) { return measure.TextWidth(t); };
    const std::uint32_t window = C(clWindow);

    struct TextCase {
        const char* what;
        TZRGridColType layout;
        WideString text;
        std::vector<WideString> lines;  // drawn
        std::vector<TPoint> at;         // each line's origin by the rules
    };
    const int mid = R.Top + (H - th) / 2;
    const int band1 = R.Top + (18 - th) / 2, band2 = R.Top + 18 + (19 - th) / 2;  // 37 rows: bands of 18 and 19
    const TextCase texts[] = {
        {"0: left, 4 pixels in", gctText, u"Left", {u"Left"}, {{4, mid}}},
        {"1: centred", gctCenter, u"Centre", {u"Centre"}, {{(W - tw(u"Centre")) / 2, mid}}},
        {"2: right, a margin of 4", gctRight, u"Right", {u"Right"}, {{W - tw(u"Right") - 4, mid}}},
        {"4: two lines in bands of 18 and 19", gctLines, u"First\r\nSecond", {u"First", u"Second"}, {{4, band1}, {4, band2}}},
        {"5: each line centred by its own width", gctLinesCenter, u"Wide line\r\nab", {u"Wide line", u"ab"},
         {{(W - tw(u"Wide line")) / 2, band1}, {(W - tw(u"ab")) / 2, band2}}},
        {"8: the text right aligned before its marker", gctRightImageLeft, u"Name+BITMAP1", {u"Name"},
         {{W - tw(u"Name") - 4, mid}}},
        {"8: a marker that is no number draws no image", gctRightImageLeft, u"Name+BITMAPx", {u"Name"},
         {{W - tw(u"Name") - 4, mid}}},
        {"6: lines left, the image at the right", gctLinesImageRight, u"One\r\nTwo+BITMAP2", {u"One", u"Two"},
         {{4, band1}, {4, band2}}},
        {"9: the text below the middle", gctImageAboveText, u"Tab+BITMAP0", {u"Tab"},
         {{(W - tw(u"Tab")) / 2, R.Top + (H - th + (3 * 16) / 2) / 2}}},
    };
    for (const TextCase& c : texts) {
        OneCell(c.text, c.layout);
        const TBitmap& frame = Shot();
        // Each line's ink, taken apart by the bands of the drawn lines, lies where the rules put it.
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            const Box ink = TextInk(font, c.lines[i]);
            const TRect area = c.lines.size() == 1 ? R : (i == 0 ? TRect{0, 38, 119, 56} : TRect{0, 56, 119, 75});
            // Images are in their own colours; the text's ink is the window text colour.
            Box got;
            for (int y = area.Top; y < area.Bottom; ++y)
                for (int x = area.Left; x < area.Right; ++x) {
                    const std::uint32_t p = RGBAt(frame, GX + x, GY + y);
                    if (p == window || std::find(std::begin(kImageColours), std::end(kImageColours), p) !=
                                           std::end(kImageColours))
                        continue;
                    got.left = std::min(got.left, x), got.right = std::max(got.right, x);
                    got.top = std::min(got.top, y), got.bottom = std::max(got.bottom, y);
                }
            EXPECT_EQ(got.left, c.at[i].X + ink.left) << c.what << ", line " << i + 1;
            EXPECT_EQ(got.right, c.at[i].X + ink.right) << c.what << ", line " << i + 1;
            EXPECT_EQ(got.top, c.at[i].Y + ink.top) << c.what << ", line " << i + 1;
            EXPECT_EQ(got.bottom, c.at[i].Y + ink.bottom) << c.what << ", line " << i + 1;
        }
    }

    struct ImageCase {
        const char* what;
        TZRGridColType layout;
        WideString text;
        int index;  // -1: no image anywhere in the cell
        TPoint at;
    };
    const ImageCase pictures[] = {
        {"3: the index centred", gctImage, u"2", 2, {(W - 16) / 2, R.Top + (H - 16) / 2}},
        {"3: an index past the list", gctImage, u"4", -1, {}},
        {"3: no number", gctImage, u"two", -1, {}},
        {"6: at the right edge inside the margin", gctLinesImageRight, u"One\r\nTwo+BITMAP2", 2,
         {W - 16 - 4, R.Top + (H - 16) / 2}},
        {"8: at the left", gctRightImageLeft, u"Name+BITMAP1", 1, {4, R.Top + (H - 16) / 2}},
        {"8: Name+BITMAPx", gctRightImageLeft, u"Name+BITMAPx", -1, {}},
        {"9: above the middle", gctImageAboveText, u"Tab+BITMAP0", 0, {(W - 16) / 2, R.Top + (th + H - (3 * 16) / 2) / 2}},
        {"1: a marker is only text here", gctCenter, u"A+BITMAP1", -1, {}},
    };
    for (const ImageCase& c : pictures) {
        OneCell(c.text, c.layout);
        const TBitmap& frame = Shot();
        if (c.index < 0) {
            for (std::uint32_t colour : kImageColours) {
                Box b;
                for (int y = R.Top; y < R.Bottom; ++y)
                    for (int x = R.Left; x < R.Right; ++x)
                        if (RGBAt(frame, GX + x, GY + y) == colour) b.right = x;
                EXPECT_TRUE(b.Empty()) << c.what;
            }
            continue;
        }
        const std::uint32_t colour = kImageColours[c.index];
        EXPECT_EQ(RGBAt(frame, GX + c.at.X, GY + c.at.Y), colour) << c.what;
        EXPECT_EQ(RGBAt(frame, GX + c.at.X + 15, GY + c.at.Y + 15), colour) << c.what;
        EXPECT_NE(RGBAt(frame, GX + c.at.X - 1, GY + c.at.Y), colour) << c.what;
        EXPECT_NE(RGBAt(frame, GX + c.at.X, GY + c.at.Y - 1), colour) << c.what;
    }

    // A handler may ask for the image's disabled look.
    grid->OnDrawCell = [this](TObject*, int, int, const TRect&, TGridDrawState) { grid->SetImageDisabled(); };
    OneCell(u"2", gctImage);
    EXPECT_NE(At((W - 16) / 2 + 8, R.Top + (H - 16) / 2 + 8), kImageColours[2]);
    grid->OnDrawCell = nullptr;

    // Layout 9 without an image list puts its text in the middle; values past 9 draw no content.
    grid->SetImageList(nullptr);
    OneCell(u"Tab+BITMAP0", gctImageAboveText);
    const Box tab = InkBox(Shot(), OnForm(R), window);
    EXPECT_EQ(tab.top - GY, mid + TextInk(font, u"Tab").top);
    OneCell(u"Nothing", static_cast<TZRGridColType>(12));
    EXPECT_TRUE(InkBox(Shot(), OnForm(R), window).Empty());
    OneCell(WideString(), gctText);
    EXPECT_TRUE(InkBox(Shot(), OnForm(R), window).Empty()) << "an empty text draws the background only";
}

TEST_F(StringGrid, LayoutSevenShrinksEachLineAPointAndNeverBelowSixPoints) {
    grid->SetRowHeights(1, 12 * 16);
    grid->SetHeight(12 * 16 + kRowH);
    TFont font;
    font.Assign(grid->Font());
    ASSERT_EQ(font.Size(), 8);
    // Twelve lines: 8, 7, 6 points, then the floor.
    WideString text;
    for (int i = 1; i <= 12; ++i) text += (i > 1 ? u"\r\n" : u"") + WideString(u"MMM");
    OneCell(text, gctLinesShrink);
    const TBitmap& frame = Shot();
    const int H = 12 * 16 - 1;  // inside the bottom line
    for (int i = 1; i <= 12; ++i) {
        const int top = kRowH + (i - 1) * H / 12, bottom = i == 12 ? kRowH + H : top + H / 12;
        font.SetSize(std::max(6, 8 - (i - 1)));
        const Box ink = TextInk(font, u"MMM");
        const Box got = InkBox(frame, OnForm({0, top, 119, bottom}), C(clWindow));
        EXPECT_EQ(got.Width(), ink.Width()) << "line " << i << " at " << font.Size() << " points";
        EXPECT_EQ(got.Height(), ink.Height()) << "line " << i;
    }
    // A line too wide for the cell shrinks further, down to six points and no further.
    grid->SetColWidths(0, 40);
    OneCell(u"MMMMMMMMMMMM", gctLinesShrink);
    font.SetSize(6);
    const Box six = TextInk(font, u"MMMMMMMMMMMM");
    const Box got = InkBox(Shot(), OnForm({0, kRowH, 39, kRowH + H}), C(clWindow));
    EXPECT_EQ(got.Height(), six.Height());
}

TEST_F(StringGrid, ASquareMarkerSitsAtTheRightEdgeAndPushesRightAlignedTextAway) {
    TFont font;
    font.Assign(grid->Font());
    TCanvas measure;
    measure.Font().Assign(font);
    const int tw = measure.TextWidth(WideString(u"Right"));
    const Box ink = TextInk(font, u"Right");
    struct Case {
        int size;
        TRect square;  // in the grid, from R = (0, 38)-(119, 75): T = 39
    };
    const Case cases[] = {
        {6, {111, 39 + (75 - 39) / 2, 117, 39 + (75 - 39) / 2 + 6}},          // top at the middle
        {8, {109, 39 + (75 - 39 - 8) / 2, 117, 39 + (75 - 39 - 8) / 2 + 8}},  // centred
    };
    for (const Case& c : cases) {
        const int size = c.size;
        grid->OnDrawCell = [this, size](TObject*, int col, int row, const TRect&, TGridDrawState) {
            if (col == 1 && row == 1) grid->DrawSquare(clRed, size);
        };
        OneCell(u"Right", gctRight);
        const TRect s = c.square;
        EXPECT_EQ(At(s.Left, s.Top), 0x000000u) << c.size;
        EXPECT_EQ(At(s.Right - 1, s.Bottom - 1), 0x000000u) << c.size;
        EXPECT_EQ(At(s.Left + 2, s.Top + 2), C(clRed)) << c.size;
        EXPECT_NE(At(s.Right, s.Top), 0x000000u) << c.size;
        EXPECT_NE(At(s.Left, s.Top - 1), 0x000000u) << c.size;
        // The text keeps size + 4 pixels from the edge.
        const Box got = InkBox(Shot(), OnForm({0, 38, s.Left - 1, 75}), C(clWindow));
        EXPECT_EQ(got.right - GX, 119 - tw - (c.size + 4) + ink.right) << c.size;
    }
    // On the selected band the outline is white.
    grid->OnDrawCell = [this](TObject*, int col, int row, const TRect&, TGridDrawState) {
        if (col == 1 && row == 1) grid->DrawSquare(clRed, 6);
    };
    grid->SetFocus();
    grid->SetSelection({0, 1, 0, 1});
    EXPECT_EQ(At(111, 57), 0xFFFFFFu);
    EXPECT_EQ(At(113, 59), C(clRed));
}

TEST_F(StringGrid, StopDrawingCellLeavesTheCellToItsHandler) {
    std::vector<std::string> asked;
    grid->OnGetCell = [&asked](TObject*, int col, int row, WideString& t, TZRGridColType&) {
        asked.push_back(std::to_string(col) + "," + std::to_string(row));
        t = u"Text";
    };
    grid->OnDrawCell = [this](TObject*, int col, int row, const TRect& r, TGridDrawState) {
        if (col != 1 || row != 1) return;
        grid->Canvas().Brush().SetColor(clYellow);
        grid->Canvas().FillRect(r);
        grid->StopDrawingCell();
    };
    grid->OnGetCellTitle = [&asked](TObject*, int col, int row, WideString&, TZRGridColType&) {
        asked.push_back("title " + std::to_string(col) + "," + std::to_string(row));
    };
    grid->OnDrawCellTitle = [this](TObject*, int col, int, const TRect&, TGridDrawState) {
        if (col == 2) grid->StopDrawingCell();
    };
    grid->Invalidate();
    const TBitmap& frame = Shot();
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "1,1"), 0) << "no text asked for the stopped cell";
    EXPECT_GT(std::count(asked.begin(), asked.end(), "2,1"), 0);
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "title 2,1"), 0);
    EXPECT_GT(std::count(asked.begin(), asked.end(), "title 1,1"), 0);
    // The handler's yellow fills the whole cell: no line, no text over it.
    EXPECT_TRUE(InkBox(frame, OnForm({0, 38, 120, 76}), C(clYellow)).Empty());
    // The stopped title is bare too: no frame, no shade.
    EXPECT_EQ(RGBAt(frame, GX + 120, GY), C(clWindow));
    EXPECT_EQ(RGBAt(frame, GX + 239, GY + 37), C(clWindow));
}

TEST_F(StringGrid, ColumnsTakeTheirDefaultLayoutUpToTwenty) {
    grid->SetColCount(22);
    std::vector<int> layouts(23, -1);
    grid->OnGetCell = [&layouts](TObject*, int col, int, WideString&, TZRGridColType& l) {
        layouts[col] = static_cast<int>(l);
    };
    grid->SetColType(2, gctRight);
    grid->SetColType(20, gctLines);
    grid->SetColType(21, gctCenter);  // ignored
    grid->SetColType(0, gctCenter);   // ignored
    for (int left : {0, 19}) {
        grid->SetLeftCol(left);
        Shot();
    }
    EXPECT_EQ(layouts[1], static_cast<int>(gctText));
    EXPECT_EQ(layouts[2], static_cast<int>(gctRight));
    EXPECT_EQ(layouts[20], static_cast<int>(gctLines));
    EXPECT_EQ(layouts[21], static_cast<int>(gctText));
    EXPECT_EQ(layouts[22], static_cast<int>(gctText));
}

TEST_F(StringGrid, AnImageListFreedFirstIsForgottenAndTheCellsDrawWithoutIt) {
    OneCell(u"2", gctImage);
    ASSERT_EQ(At((119 - 16) / 2, 38 + (37 - 16) / 2), kImageColours[2]);
    delete images;
    images = nullptr;
    EXPECT_EQ(grid->ImageList(), nullptr);
    EXPECT_TRUE(InkBox(Shot(), OnForm({0, 38, 119, 75}), C(clWindow)).Empty()) << "repainted without the image";
}

TEST(StringGridStreaming, PublishedPropertiesRoundTripAndDefaultsStayOut) {
    UseHeadless();
    RegisterClasses({&TForm::StaticClass(), &TImageList::StaticClass()});
    Zrdrawgrid::Register();
    Zrstringgrid::Register();
    auto page = PaletteClasses("Korvane");
    for (const TClassInfo* c : {&TZRDrawGrid::StaticClass(), &TZRStringGrid::StaticClass()})
        EXPECT_NE(std::find(page.begin(), page.end(), c), page.end()) << c->name;

    TForm form(nullptr);
    form.SetName("Host");
    auto* plain = new TZRStringGrid(&form);
    plain->SetName("Plain");
    plain->SetParent(&form);
    auto* list = new TImageList(&form);
    list->SetName("Images");
    auto* grid = new TZRStringGrid(&form);
    grid->SetName("Grid");
    grid->SetParent(&form);
    grid->SetBounds(4, 5, 300, 200);
    grid->SetColCount(7);
    grid->SetRowCount(12);
    grid->SetFixedRows(2);
    grid->SetFixedCols(0);
    grid->SetDefaultRowHeight(30);
    grid->SetOptions(grid->Options() + TGridOptions{goRowSelect});
    grid->SetFixedFlat(true);
    grid->SetShowAlwaysCaption(true);
    grid->SetLinesColor(clRed);
    grid->SetImageList(list);
    grid->SetScrollBars(ssVertical);
    auto* draw = new TZRDrawGrid(&form);
    draw->SetName("Draw");
    draw->SetParent(&form);
    draw->SetFixedColor(clInfoBk);

    const std::string text = WriteComponent(form);
    auto copy = ReadNewComponent(text);
    EXPECT_EQ(WriteComponent(*copy), text);
    auto* g = dynamic_cast<TZRStringGrid*>(copy->FindComponent("Grid"));
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->ColCount(), 7);
    EXPECT_EQ(g->RowCount(), 12);
    EXPECT_EQ(g->FixedRows(), 2);
    EXPECT_EQ(g->FixedCols(), 0);
    EXPECT_EQ(g->DefaultRowHeight(), 30);
    EXPECT_TRUE(g->Options().Contains(goRowSelect));
    EXPECT_TRUE(g->Options().Contains(goColSizing));
    EXPECT_TRUE(g->FixedFlat());
    EXPECT_TRUE(g->ShowAlwaysCaption());
    EXPECT_EQ(g->LinesColor(), clRed);
    EXPECT_EQ(g->ImageList(), copy->FindComponent("Images"));
    EXPECT_EQ(g->ScrollBars(), ssVertical);
    auto* d = dynamic_cast<TZRDrawGrid*>(copy->FindComponent("Draw"));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->FixedColor(), clInfoBk);
    EXPECT_FALSE(d->Options().Contains(goColSizing));
    // A fresh grid leaves its own defaults out (options, tab stop, counts, colours).
    const std::size_t from = text.find("Plain");
    const std::string plainBlock = text.substr(from, text.find("end", from) - from);
    for (const char* name : {"Options", "TabStop", "ColCount", "LinesColor", "VisibleRowCount", "DefaultDrawing", "FixedFlat"})
        EXPECT_EQ(plainBlock.find(name), std::string::npos) << name << " in\n" << plainBlock;
}

TEST(StringGridLines, CountLinesGetLineAndCutSplitAtCrLfOnly) {
    struct Case {
        WideString text;
        int count;
        std::vector<WideString> lines;  // lines 0 to count + 1
    };
    const Case cases[] = {
        {u"", 0, {u"", u"", u""}},
        {u"one", 1, {u"", u"one", u""}},
        {u"first\r\nsecond", 2, {u"", u"first", u"second", u""}},
        {u"end\r\n", 2, {u"", u"end", u"", u""}},
        {u"a\r\n\r\nc", 3, {u"", u"a", u"", u"c", u""}},
        {u"lone\rcr\nlf", 1, {u"", u"lone\rcr\nlf", u""}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TZRStringGrid::CountLines(c.text), c.count) << WideToUtf8(c.text);
        for (int n = 0; n < static_cast<int>(c.lines.size()); ++n)
            EXPECT_EQ(TZRStringGrid::GetLine(c.text, n), c.lines[n]) << WideToUtf8(c.text) << ", line " << n;
    }
    EXPECT_EQ(TZRStringGrid::GetLine(u"x\r\ny", -1), u"");
    EXPECT_EQ(TZRStringGrid::Cut(u"abcdef", 3), u"abc");
    EXPECT_EQ(TZRStringGrid::Cut(u"abc", 9), u"abc");
    EXPECT_EQ(TZRStringGrid::Cut(u"abc", -1), u"");
}

}  // namespace
