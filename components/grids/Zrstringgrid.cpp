/*
 * Paints each cell of a TZRDrawGrid from two application events: an optional draw handler, which
 * may paint the cell itself and call StopDrawingCell, then a get handler, which supplies the text
 * and may change the layout. DrawCell sets up the canvas and draws the borders, plus the gradient
 * for titles. It then lays out text, lines and ImageList images; an image index is either the
 * whole text or what follows a "+BITMAP" marker. Ctrl+C asks the same get handlers for every cell
 * and puts tab-separated text on the clipboard.
 */
#include "components/grids/Zrstringgrid.h"

#include <algorithm>
#include <limits>

#include "framework/controls/clipboard.h"
#include "framework/core/keys.h"
#include "framework/platform/system.h"

namespace korvane {

namespace {

constexpr std::u16string_view kImageMarker = u"+BITMAP";
constexpr std::u16string_view kLineBreak = u"\r\n";

// The whole text as a decimal integer, or -1.
int ReadIndex(std::u16string_view s) {
    // Accepts one optional sign, then digits only. "12" gives 12 and "-3" gives -3, while "", "+",
    // "1a" and "3000000000" give -1. The check after each digit stops at the first value above the
    // int range, so "-2147483648" also gives -1.
    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == u'-' || s[i] == u'+')) negative = s[i++] == u'-';
    if (i == s.size()) return -1;
    long long v = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < u'0' || s[i] > u'9') return -1;
        v = v * 10 + (s[i] - u'0');
        if (v > std::numeric_limits<int>::max()) return -1;
    }
    return static_cast<int>(negative ? -v : v);
}

// Cuts the image marker off a text: the part before it stays, what follows it is the index.
int SplitImageMarker(WideString& text) {
    // Only the first marker counts. "Done+BITMAP3" leaves "Done" and gives 3, "Done+BITMAP" leaves
    // "Done" and gives -1, and a text without the marker stays whole and gives -1.
    const auto at = text.find(kImageMarker);
    if (at == WideString::npos) return -1;
    const int index = ReadIndex(std::u16string_view(text).substr(at + kImageMarker.size()));
    text.resize(at);
    return index;
}

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// A cell's text as the export writes it: the first marker with up to three characters after it
// gone, and the lines joined.
void CleanForExport(WideString& text) {
    if (const auto at = text.find(kImageMarker); at != WideString::npos) {
        // The marker is seven code units long, so at + 10 takes it and the three units after it.
        // Near the end of the text, min stops at the text's length.
        std::size_t end = std::min(text.size(), at + 10);
        // A cut through a character of two code units takes its second half too: no half
        // character reaches the clipboard.
        if (end < text.size() && IsHighSurrogate(text[end - 1]) && IsLowSurrogate(text[end])) ++end;
        text.erase(at, end - at);
    }
    // A carriage return is dropped only when a line feed directly follows it, and the two go
    // together; a lone one of either stays. "a\r\nb" becomes "ab", with nothing put between the
    // lines.
    if (text.find(kLineBreak) == WideString::npos) return;
    std::size_t out = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            ++i;
            continue;
        }
        text[out++] = text[i];
    }
    text.resize(out);
}

constexpr int kBannerWidth = 104;
constexpr int kBannerHeight = 21;
constexpr DWORD kBannerPauseMs = 333;

}  // namespace

DEFINE_CLASS(TZRStringGrid, TZRDrawGrid,
    b.Publish({"Options"})
     .Default(TGridOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect, goColSizing,
                           goThumbTracking});
    b.Property("ShowAlwaysCaption", &TZRStringGrid::ShowAlwaysCaption, &TZRStringGrid::SetShowAlwaysCaption, false)
     .Property("FixedFlat", &TZRStringGrid::FixedFlat, &TZRStringGrid::SetFixedFlat, false)
     .Property("LinesColor", &TZRStringGrid::LinesColor, &TZRStringGrid::SetLinesColor, clBtnFace)
     .Property("ImageList", &TZRStringGrid::ImageList, &TZRStringGrid::SetImageList)
     .Event("OnDrawCellTitle", &TZRStringGrid::OnDrawCellTitle)
     .Event("OnGetCellTitle", &TZRStringGrid::OnGetCellTitle)
     .Event("OnGetCell", &TZRStringGrid::OnGetCell))

TZRStringGrid::TZRStringGrid(TComponent* owner) : TZRDrawGrid(owner) {
    TGridOptions options = Options();
    options << goColSizing << goThumbTracking;
    SetOptions(options);
    // With default drawing off, DrawCell alone paints each cell.
    SetDefaultDrawing(false);
    SetGridLineWidth(0);  // every cell draws its own lines
    // Resolved once (and again only when the colour scheme changes): shading a cell then costs no
    // colour look-up.
    TakeSchemeColours();
}

TZRStringGrid::~TZRStringGrid() = default;

TZRStringGrid::TRGB TZRStringGrid::Split(TColor c) {
    // ColorToRGB turns a system colour into its current RGB, so the split bytes follow the colour
    // scheme.
    const std::uint32_t v = ColorToRGB(c);
    return {GetRValue(v), GetGValue(v), GetBValue(v)};
}

void TZRStringGrid::TakeSchemeColours() {
    FSchemeSerial = ColorSchemeSerial();
    FActiveCaption = Split(clActiveCaption);
    FGradientActiveCaption = Split(clGradientActiveCaption);
    FInactiveCaption = Split(clInactiveCaption);
    FGradientInactiveCaption = Split(clGradientInactiveCaption);
    // The last title colour may be a system colour whose RGB moved with the scheme, so its shades
    // are worked out again.
    ShadeTitle(FShadedColor);
}

void TZRStringGrid::ShadeTitle(TColor fixed) {
    FShadedColor = fixed;
    FShadeBase = Split(fixed);
    // The dark shade is 25 less in each channel, floored at 0. (240, 240, 240) gives (215, 215,
    // 215), and (10, 200, 30) gives (0, 175, 5).
    FShadeDark = {std::max(0, FShadeBase.R - 25), std::max(0, FShadeBase.G - 25), std::max(0, FShadeBase.B - 25)};
}

void TZRStringGrid::SetImageList(TCustomImageList* list) {
    if (list == FImageList.Get()) return;
    FImageList = list;
    Invalidate();
}

void TZRStringGrid::SetColType(int ACol, TZRGridColType type) {
    if (ACol < 1 || ACol > static_cast<int>(FColTypes.size())) return;
    FColTypes[ACol - 1] = type;
    Invalidate();
}

void TZRStringGrid::DrawSquare(TColor color, int size) {
    // Meant for a draw or get handler while DrawCell runs. DrawCell clears FSquare before each
    // cell, so the marker applies to one cell only.
    FSquare = true;
    FSquareColor = color;
    FSquareSize = size;
}

void TZRStringGrid::SetImageDisabled() { FImageDisabled = true; }
void TZRStringGrid::StopDrawingCell() { FStopDrawing = true; }

void TZRStringGrid::SetFixedFlat(bool v) {
    FFixedFlat = v;
    Invalidate();
}

void TZRStringGrid::SetShowAlwaysCaption(bool v) {
    if (v == FShowAlwaysCaption) return;
    FShowAlwaysCaption = v;
    Invalidate();
}

void TZRStringGrid::SetLinesColor(TColor v) {
    FLinesColor = v;
    Invalidate();
}

// --- lines of a text -------------------------------------------------------------------------------

int TZRStringGrid::CountLines(const WideString& text) {
    // Empty text has no lines; otherwise each CR LF adds one, so "a\r\n" counts 2, the second of
    // them empty.
    if (text.empty()) return 0;
    int count = 1;
    for (auto at = text.find(kLineBreak); at != WideString::npos; at = text.find(kLineBreak, at + 2)) ++count;
    return count;
}

// Lines are numbered from 1: GetLine("a\r\nb", 2) is "b". An n below 1 or past the last line gives
// an empty string.
WideString TZRStringGrid::GetLine(const WideString& text, int n) {
    std::size_t from = 0;
    for (int i = 1;; ++i) {
        const auto at = text.find(kLineBreak, from);
        if (at == WideString::npos) return i == n ? text.substr(from) : WideString();
        if (i == n) return text.substr(from, at - from);
        from = at + 2;
    }
}

WideString TZRStringGrid::Cut(const WideString& text, int n) {
    return text.substr(0, static_cast<std::size_t>(std::clamp<int>(n, 0, static_cast<int>(text.size()))));
}

// --- canvas helpers --------------------------------------------------------------------------------

int TZRStringGrid::CanvasTextHeight() { return Canvas().TextHeight(WideString(u"Wp")); }
int TZRStringGrid::CanvasTextWidth(const WideString& text) { return Canvas().TextWidth(text); }

void TZRStringGrid::CanvasTextRect(const TRect& R, int X, int Y, const WideString& text) {
    TCanvas& c = Canvas();
    // A cleared brush means a gradient is already painted under the cell, so the text goes over it
    // with no fill.
    if (c.Brush().Style() == bsClear) {
        c.TextRect(R, X, Y, text);
        return;
    }
    // The whole rectangle takes the background, not only the text's cell.
    c.FillRect(R);
    c.Brush().SetStyle(bsClear);
    c.TextRect(R, X, Y, text);
    c.Brush().SetStyle(bsSolid);
}

void TZRStringGrid::InitTitleCanvas() {
    TCanvas& c = Canvas();
    c.Font().Assign(Font());
    c.Pen().SetColor(FLinesColor);
    // The brush colour doubles as a marker: DrawCellRect draws the title gradient only when the
    // brush equals FixedColor.
    c.Brush().SetColor(FixedColor());
}

void TZRStringGrid::InitCellCanvas(TGridDrawState state) {
    TCanvas& c = Canvas();
    c.Font().Assign(Font());
    c.Pen().SetColor(FLinesColor);
    c.Brush().SetColor(Color());
    const bool focused = Focused();
    // Selected or focused cells take the caption colours only while the grid has the focus or
    // ShowAlwaysCaption is set; without the focus the text uses the inactive caption colour.
    // DrawCellRect and DrawSquareMarker recognise these cells by their clActiveCaption brush.
    if ((state.Contains(gdSelected) || state.Contains(gdFocused)) && (FShowAlwaysCaption || focused)) {
        c.Brush().SetColor(clActiveCaption);
        c.Font().SetColor(focused ? clCaptionText : clInactiveCaptionText);
    }
}

// --- borders and shading ---------------------------------------------------------------------------

void TZRStringGrid::FlatBorder(TRect& R, bool vert, bool horz) {
    // Draws the right line, the bottom line or both in the pen colour, and takes each drawn line
    // out of R so that the content drawn next cannot cover it. With both, one stroke runs down the
    // right edge and back along the bottom.
    TCanvas& c = Canvas();
    if (vert && horz) {
        c.MoveTo(R.Right - 1, R.Top);
        c.LineTo(R.Right - 1, R.Bottom - 1);
        c.LineTo(R.Left - 1, R.Bottom - 1);
        --R.Right;
        --R.Bottom;
    } else if (vert) {
        c.MoveTo(R.Right - 1, R.Top);
        c.LineTo(R.Right - 1, R.Bottom);
        --R.Right;
    } else if (horz) {
        c.MoveTo(R.Right - 1, R.Bottom - 1);
        c.LineTo(R.Left - 1, R.Bottom - 1);
        --R.Bottom;
    }
}

void TZRStringGrid::DrawTitleBorder(TRect& R) {
    if (FFixedFlat) {
        FlatBorder(R, Options().Contains(goFixedVertLine), Options().Contains(goFixedHorzLine));
        return;
    }
    // The raised title frame is pure white and black whatever the colour scheme: the grid's own
    // look, not the style's bevel.
    TCanvas& c = Canvas();
    const TColor pen = c.Pen().Color();
    c.Pen().SetColor(clWhite);
    c.MoveTo(R.Left, R.Bottom - 1);
    c.LineTo(R.Left, R.Top);
    c.LineTo(R.Right - 1, R.Top);
    c.Pen().SetColor(clBlack);
    c.LineTo(R.Right - 1, R.Bottom - 1);
    c.LineTo(R.Left - 1, R.Bottom - 1);
    c.Pen().SetColor(pen);
    R = R.Inflate(-1, -1);
}

void TZRStringGrid::DrawCellBorder(TRect& R) {
    FlatBorder(R, Options().Contains(goVertLine), Options().Contains(goHorzLine));
}

void TZRStringGrid::DrawCellRect(const TRect& R) {
    TCanvas& c = Canvas();
    const TColor brush = c.Brush().Color();
    const int span = R.Bottom - R.Top - 1;
    auto position = [&](int y) { return span <= 0 ? 1.0f : static_cast<float>(y - R.Top) / static_cast<float>(span); };
    auto blend = [](const TRGB& a, const TRGB& b, float w) {
        return RGB(static_cast<std::uint8_t>((1 - w) * a.R + w * b.R), static_cast<std::uint8_t>((1 - w) * a.G + w * b.G),
                   static_cast<std::uint8_t>((1 - w) * a.B + w * b.B));
    };
    // Another scheme gives the same system colours other components.
    if (FSchemeSerial != ColorSchemeSerial()) TakeSchemeColours();
    if (brush == FixedColor()) {
        if (FixedColor() != FShadedColor) ShadeTitle(FixedColor());
        for (int y = R.Top; y < R.Bottom; ++y) {
            const float t = position(y);
            // Weight of the dark shade: 1 on the top line, falling to 0 at 15 percent of the
            // height, 0 through the middle, then back up to 1 on the bottom line. For a 21-pixel
            // title (span 20), the line just below the top has t 0.05 and w about 0.67.
            const float w = t < 0.15f ? 1 - (20.0f / 3) * t : t > 0.85f ? 1 - (20.0f / 3) * (1 - t) : 0.0f;
            c.HorzLine(R.Left, R.Right, y, blend(FShadeBase, FShadeDark, w));
        }
        // The content drawn next sees a clear brush, so it paints over the gradient instead of
        // filling it away.
        c.Brush().SetStyle(bsClear);
    } else if (brush == clActiveCaption) {
        const bool focused = Focused();
        const TRGB& a = focused ? FActiveCaption : FInactiveCaption;
        const TRGB& g = focused ? FGradientActiveCaption : FGradientInactiveCaption;
        for (int y = R.Top; y < R.Bottom; ++y) {
            const float t = position(y);
            // Selected cells start at 0.7 of the gradient colour at each edge and fall to 0.1 at
            // 12 percent of the height. The middle is the plain caption colour.
            const float w = t < 0.12f ? 0.7f - 5 * t : t > 0.88f ? 0.7f - 5 * (1 - t) : 0.0f;
            c.HorzLine(R.Left, R.Right, y, blend(a, g, w));
        }
        c.Brush().SetStyle(bsClear);
    }
}

// --- content -----------------------------------------------------------------------------------------

bool TZRStringGrid::ImageValid(int index) const {
    // False without an image list, for the -1 that ReadIndex and SplitImageMarker give on failure,
    // and for an index past the list's count.
    return FImageList && index >= 0 && index < FImageList->Count();
}

void TZRStringGrid::DrawImage(int x, int y, int index) {
    // Drawn enabled unless a handler called SetImageDisabled for this cell.
    if (ImageValid(index)) FImageList->Draw(Canvas(), x, y, index, !FImageDisabled);
}

void TZRStringGrid::DrawLines(const TRect& R, const WideString& text, bool centred, bool shrink) {
    TCanvas& c = Canvas();
    const int n = CountLines(text);
    const int H = R.Height(), W = R.Width();
    const int base = c.Font().Size();
    // Shrinking never goes below this, nor above the grid's own size.
    const int floor = std::min(base, 6);
    for (int i = 1; i <= n; ++i) {
        TRect band = R;
        // The height is split into n equal bands, and the last band takes the remainder. H 40 and
        // three lines give tops 0, 13 and 26, with a last band 14 high.
        band.Top = R.Top + (i - 1) * H / n;
        band.Bottom = i == n ? R.Bottom : band.Top + H / n;
        const WideString line = GetLine(text, i);
        if (shrink) {
            // Each later line starts one point smaller, never below min(base, 6), and shrinks
            // further while it is wider than the cell less 4. With base 9, the lines start at 9, 8
            // and 7.
            int size = std::max(floor, base - (i - 1));
            c.Font().SetSize(size);
            while (CanvasTextWidth(line) + 4 > W && size > 6) c.Font().SetSize(--size);
        }
        const int x = centred ? band.Left + (band.Width() - CanvasTextWidth(line)) / 2 : band.Left + 4;
        CanvasTextRect(band, x, band.Top + (band.Height() - CanvasTextHeight()) / 2, line);
    }
}

void TZRStringGrid::DrawContent(const TRect& R, WideString text, TZRGridColType layout, int margin) {
    TCanvas& c = Canvas();
    const int H = R.Height(), W = R.Width();
    const int th = CanvasTextHeight();
    const int centreY = R.Top + (H - th) / 2;
    const int imageW = FImageList ? FImageList->Width() : 0;
    const int imageH = FImageList ? FImageList->Height() : 0;
    switch (layout) {
    case gctText: CanvasTextRect(R, R.Left + 4, centreY, text); break;
    case gctCenter: CanvasTextRect(R, R.Left + (W - CanvasTextWidth(text)) / 2, centreY, text); break;
    case gctRight: CanvasTextRect(R, R.Right - CanvasTextWidth(text) - margin, centreY, text); break;
    case gctImage:
        if (c.Brush().Style() != bsClear) c.FillRect(R);
        // The whole text is the image index. A text that is not an integer gives -1, and then only
        // the background is drawn.
        DrawImage(R.Left + (W - imageW) / 2, R.Top + (H - imageH) / 2, ReadIndex(text));
        break;
    case gctLines: DrawLines(R, text, false, false); break;
    case gctLinesCenter: DrawLines(R, text, true, false); break;
    case gctLinesImageRight: {
        const int index = SplitImageMarker(text);
        DrawLines(R, text, false, false);
        if (ImageValid(index)) DrawImage(R.Right - imageW - margin, R.Top + (H - imageH) / 2, index);
        break;
    }
    case gctLinesShrink: DrawLines(R, text, false, true); break;
    case gctRightImageLeft: {
        const int index = SplitImageMarker(text);
        CanvasTextRect(R, R.Right - CanvasTextWidth(text) - margin, centreY, text);
        if (ImageValid(index)) DrawImage(R.Left + 4, R.Top + (H - imageH) / 2, index);
        break;
    }
    case gctImageAboveText: {
        // Without an image list the image has no height: the text sits in the middle.
        const int index = SplitImageMarker(text);
        CanvasTextRect(R, R.Left + (W - CanvasTextWidth(text)) / 2, R.Top + (H - th + (3 * imageH) / 2) / 2, text);
        if (ImageValid(index)) DrawImage(R.Left + (W - imageW) / 2, R.Top + (th + H - (3 * imageH) / 2) / 2, index);
        break;
    }
    default:
        // No content, the background still.
        if (c.Brush().Style() != bsClear) c.FillRect(R);
        break;
    }
}

void TZRStringGrid::DrawSquareMarker(const TRect& R) {
    TCanvas& c = Canvas();
    const TColor pen = c.Pen().Color(), brush = c.Brush().Color();
    const TBrushStyle style = c.Brush().Style();
    // White on the selected caption colour, black on any other background.
    c.Pen().SetColor(brush == clActiveCaption ? clWhite : clBlack);
    c.Brush().SetColor(FSquareColor);
    const int T = R.Top + 1, s = FSquareSize;
    // Other sizes are centred in the cell's height below its top pixel, 2 pixels in from the
    // right. R.Top 0, R.Bottom 20 and size 10 give y 5 to 15.
    if (s != 6) {
        const int top = T + (R.Bottom - T - s) / 2;
        c.Rectangle(R.Right - s - 2, top, R.Right - 2, top + s);
    } else {
        // The small marker sits in the lower half.
        const int top = T + (R.Bottom - T) / 2;
        c.Rectangle(R.Right - 8, top, R.Right - 2, top + 6);
    }
    c.Pen().SetColor(pen);
    c.Brush().SetColor(brush);
    c.Brush().SetStyle(style);
}

void TZRStringGrid::DrawCell(int col, int row, const TRect& rect, TGridDrawState state) {
    TRect R = rect;
    int margin = 4;
    TZRGridColType layout = col < static_cast<int>(FColTypes.size()) ? FColTypes[col] : gctText;
    // State a handler may set for this cell is cleared before any handler runs.
    FSquare = false;
    FImageDisabled = false;
    WideString text;
    const bool title = row < FixedRows();
    if (title || col < FixedCols())
        InitTitleCanvas();
    else
        InitCellCanvas(state);
    if (title) {
        if (OnDrawCellTitle) {
            FStopDrawing = false;
            // Title handlers get the 1-based grid column and title row (col + 1 and row + 1),
            // while data handlers get data coordinates.
            OnDrawCellTitle(this, col + 1, row + 1, rect, state);
            // The draw handler painted the cell itself and asked for nothing more.
            if (FStopDrawing) return;
        }
        if (OnGetCellTitle) OnGetCellTitle(this, col + 1, row + 1, text, layout);
    } else {
        if (OnDrawCell) {
            FStopDrawing = false;
            OnDrawCell(this, FromAbsCol(col), FromAbsRow(row), rect, state);
            if (FStopDrawing) return;
        }
        if (OnGetCell) OnGetCell(this, FromAbsCol(col), FromAbsRow(row), text, layout);
    }
    // A square of size 10 makes the margin 14, so right-aligned content stays to the left of it.
    if (FSquare) margin = FSquareSize + 4;
    if (title) {
        DrawTitleBorder(R);
        DrawCellRect(R);
    } else {
        DrawCellBorder(R);
        DrawTitleRect(R);
    }
    TCanvas& c = Canvas();
    if (text.empty()) {
        // With no text only the background is drawn, and not even that when the gradient cleared
        // the brush.
        if (c.Brush().Style() != bsClear) c.FillRect(R);
    } else {
        DrawContent(R, std::move(text), layout, margin);
    }
    if (FSquare) DrawSquareMarker(R);
}

// --- export ------------------------------------------------------------------------------------------

void TZRStringGrid::KeyDown(unsigned short& key, TShiftState shift) {
    // Ctrl alone: Ctrl+Shift+C and Ctrl+Alt+C are the grid's ordinary keys.
    if (key == 'C' && shift * TShiftState{ssShift, ssAlt, ssCtrl} == TShiftState{ssCtrl}) {
        CopyToClipboard();
        // Zeroed so the base grid does not act on the same key.
        key = 0;
        return;
    }
    TZRDrawGrid::KeyDown(key, shift);
}

void TZRStringGrid::DrawBanner() {
    // Outside Paint the canvas draws on the window and shows at once.
    TCanvas& c = Canvas();
    const TPoint o = ClientArea().TopLeft();
    c.Font().SetName("Arial");
    c.Font().SetSize(8);
    c.Font().SetStyle(TFontStyles{fsBold});
    c.Font().SetColor(clInfoText);
    c.Brush().SetColor(clInfoBk);
    c.FillRect(Bounds(o.X, o.Y, kBannerWidth, kBannerHeight));
    c.TextOut(o.X, o.Y + 2, WideString(u" Copy (Ctrl + C)... "));
    c.Brush().SetColor(clBtnShadow);
    c.FrameRect(Bounds(o.X, o.Y, kBannerWidth, kBannerHeight));
}

void TZRStringGrid::DrawProgressMark(int p) {
    TCanvas& c = Canvas();
    const TPoint o = ClientArea().TopLeft();
    c.Pen().SetColor(clActiveCaption);
    c.Brush().SetColor(clBtnShadow);
    // Mark p runs from 0 to 24. Each mark is 3 pixels wide, set every 4 pixels along the banner's
    // bottom strip, so mark 24 ends 99 pixels in, inside the banner's 104.
    c.Rectangle(o.X + 4 * p, o.Y + 17, o.X + 4 * p + 3, o.Y + 19);
}

void TZRStringGrid::CopyToClipboard() {
    // Builds the whole text first and sets the clipboard only at the end. Each title row comes
    // first, then each data row; every cell is followed by a tab, the last one included, and every
    // row by CR LF.
    try {
        DrawBanner();
        int last = 0;
        WideString result, pending, cell;
        const int cols = ColCount(), titles = FixedRows(), rows = RowCount();
        // Columns are 1-based here, as in SetColType; a column without a stored type counts as
        // plain text. The layout only goes to the handlers, and the export ignores what they do to
        // it.
        auto layoutOf = [this](int c) { return c <= static_cast<int>(FColTypes.size()) ? FColTypes[c - 1] : gctText; };
        for (int r = 0; r < titles; ++r) {
            for (int c = 1; c <= cols; ++c) {
                cell.clear();
                TZRGridColType layout = layoutOf(c);
                // Same arguments DrawCell uses, grid column c and title row r + 1, so a handler
                // answers the export as it answers painting.
                if (OnGetCellTitle) OnGetCellTitle(this, c, r + 1, cell, layout);
                CleanForExport(cell);
                result += cell;
                result += u'\t';
            }
            result += kLineBreak;
        }
        for (int i = 0; i < rows - titles; ++i) {
            for (int c = 1; c <= cols; ++c) {
                cell.clear();
                TZRGridColType layout = layoutOf(c);
                // Column c and row i + 1 are the data coordinates DrawCell passes for the same
                // cell.
                if (OnGetCell) OnGetCell(this, c, i + 1, cell, layout);
                CleanForExport(cell);
                pending += cell;
                pending += u'\t';
            }
            pending += kLineBreak;
            // 64-bit: the product outgrows 32 bits past some 85 million rows.
            const int p = static_cast<int>(static_cast<long long>(i) * 25 / rows);
            if (p != last) {
                last = p;
                DrawProgressMark(p);
                // The result grows in a few large appends, not one per row.
                result += pending;
                pending.clear();
            }
        }
        result += pending;
        TWideClipboard clipboard;
        clipboard.SetAsWideText(result);
    } catch (...) {
        // The copy ends early and the clipboard keeps what it had; nothing is reported.
    }
    // The banner stays long enough to be seen; the repaint then takes it away.
    Sleep(kBannerPauseMs);
    Invalidate();
}

WideString TZRStringGrid::AccCellText(int col, int row) const {
    WideString text;
    TZRGridColType layout = gctText;
    auto* self = const_cast<TZRStringGrid*>(this);
    if (row < FixedRows()) {
        if (OnGetCellTitle) OnGetCellTitle(self, col + 1, row + 1, text, layout);
    } else if (OnGetCell) {
        OnGetCell(self, FromAbsCol(col), FromAbsRow(row), text, layout);
    }
    // Each CR LF becomes one space. The search resumes at that space, which cannot start a CR LF,
    // so "a\r\n\r\nb" reads "a  b".
    for (std::size_t at = text.find(u"\r\n"); at != WideString::npos; at = text.find(u"\r\n", at))
        text.replace(at, 2, u" ");
    return text;
}

namespace Zrstringgrid {
void Register() { RegisterComponents("Korvane", {&TZRStringGrid::StaticClass()}); }
}  // namespace Zrstringgrid

}  // namespace korvane
