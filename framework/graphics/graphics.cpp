#include "framework/graphics/graphics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "framework/core/strings.h"
#include "framework/graphics/fonts.h"

namespace korvane {

// ---------------------------------------------------------------------------------------------
// Published graphics objects.

DEFINE_CLASS(TGraphicsObject, TPersistent, )

DEFINE_CLASS(TFont, TGraphicsObject, b.Property("Charset", &TFont::Charset, &TFont::SetCharset, DEFAULT_CHARSET);
             b.Property("Color", &TFont::Color, &TFont::SetColor, clWindowText);
             b.Property("Height", &TFont::Height, &TFont::SetHeight, -11);
             b.Property("Name", &TFont::Name, &TFont::SetName, AnsiString("MS Sans Serif"));
             // Readable from form files, never written: Height says the same thing exactly.
             b.Property("Size", &TFont::Size, &TFont::SetSize, NoDefault).Stored([](const TFont&) { return false; });
             b.Property("Style", &TFont::Style, &TFont::SetStyle))

DEFINE_CLASS(TPen, TGraphicsObject, b.Property("Color", &TPen::Color, &TPen::SetColor, clBlack);
             b.Property("Style", &TPen::Style, &TPen::SetStyle, psSolid);
             b.Property("Width", &TPen::Width, &TPen::SetWidth, 1))

DEFINE_CLASS(TBrush, TGraphicsObject, b.Property("Color", &TBrush::Color, &TBrush::SetColor, clWhite);
             b.Property("Style", &TBrush::Style, &TBrush::SetStyle, bsSolid))

namespace {

// Sets a field and reports whether it really changed.
template <class T>
bool Update(T& field, const T& value) {
    if (field == value) return false;
    field = value;
    return true;
}

// Points <-> pixels at the screen's 96 pixels per inch, rounded half away from zero.
int PixelsToPoints(int pixels) { return int(std::lround(pixels * 72.0 / kScreenPixelsPerInch)); }
int PointsToPixels(int points) {
    const double pixels = points * double(kScreenPixelsPerInch) / 72.0;
    return int(std::lround(std::clamp(pixels, -double(kMaxWindowSize), double(kMaxWindowSize))));
}

}  // namespace

TFont::TFont() = default;

void TFont::SetName(const AnsiString& name) {
    if (Update(FName, name)) FontChanged();
}
void TFont::SetHeight(int height) {
    if (Update(FHeight, std::clamp(height, -kMaxWindowSize, kMaxWindowSize))) FontChanged();
}
void TFont::SetStyle(TFontStyles style) {
    if (Update(FStyle, style)) FontChanged();
}
void TFont::SetColor(TColor color) {
    if (Update(FColor, color)) Changed();
}
void TFont::SetCharset(TFontCharset charset) {
    if (Update(FCharset, charset)) Changed();
}

void TFont::FontChanged() {
    FInstance = nullptr;
    Changed();
}

int TFont::Size() const {
    if (FHeight < 0) return PixelsToPoints(-FHeight);
    // A cell height: the character height comes from the face's metrics.
    return PixelsToPoints(Instance().EmPixels());
}

void TFont::SetSize(int points) { SetHeight(-PointsToPixels(points)); }

void TFont::Assign(const TPersistent& source) {
    const auto* other = dynamic_cast<const TFont*>(&source);
    if (!other) return TGraphicsObject::Assign(source);
    if (Equals(*other)) return;
    const bool face = FName != other->FName || FHeight != other->FHeight || FStyle != other->FStyle;
    FName = other->FName;
    FHeight = other->FHeight;
    FStyle = other->FStyle;
    FColor = other->FColor;
    FCharset = other->FCharset;
    if (face) FInstance = nullptr;
    Changed();
}

bool TFont::Equals(const TFont& o) const {
    return FName == o.FName && FHeight == o.FHeight && FStyle == o.FStyle && FColor == o.FColor &&
           FCharset == o.FCharset;
}

const TFontInstance& TFont::Instance() const {
    if (!FInstance) {
        TFontRequest r;
        r.name = FName;
        r.height = FHeight;
        r.bold = FStyle.Contains(fsBold);
        r.italic = FStyle.Contains(fsItalic);
        r.underline = FStyle.Contains(fsUnderline);
        r.strikeOut = FStyle.Contains(fsStrikeOut);
        FInstance = &GetFontInstance(r);
    }
    return *FInstance;
}

void TPen::SetColor(TColor c) {
    if (Update(FColor, c)) Changed();
}
void TPen::SetWidth(int w) {
    if (Update(FWidth, std::max(w, 1))) Changed();
}
void TPen::SetStyle(TPenStyle s) {
    if (Update(FStyle, s)) Changed();
}

void TBrush::SetColor(TColor c) {
    const bool colour = Update(FColor, c);
    const bool style = Update(FStyle, bsSolid);
    if (colour || style) Changed();
}
void TBrush::SetStyle(TBrushStyle s) {
    if (Update(FStyle, s)) Changed();
}

// ---------------------------------------------------------------------------------------------
// The canvas.

namespace {

TPixel ToPixel(TColor c) { return PixelFromRGB(ColorToRGB(c)); }

// Per-channel dst + (src - dst) * a / 255 rounded to nearest: the same rule as glyph coverage.
inline std::uint32_t Mix(std::uint32_t s, std::uint32_t d, std::uint32_t a) {
    std::uint32_t t = s * a + d * (255 - a) + 128;
    return (t + (t >> 8)) >> 8;
}

// Straight-alpha source over an opaque destination; the result stays opaque.
inline TPixel Over(TPixel src, TPixel dst) {
    const std::uint32_t a = src >> 24;
    return 0xFF000000u | (Mix((src >> 16) & 0xFF, (dst >> 16) & 0xFF, a) << 16) |
           (Mix((src >> 8) & 0xFF, (dst >> 8) & 0xFF, a) << 8) | Mix(src & 0xFF, dst & 0xFF, a);
}

// On/off run lengths of the styled cosmetic pens, starting "on".
struct DashPattern {
    std::array<int, 6> runs{};
    int count = 0;
};

DashPattern PatternOf(TPenStyle style) {
    switch (style) {
        case psDash:
            return {{18, 6}, 2};
        case psDot:
            return {{1, 1}, 2};
        case psDashDot:
            return {{9, 6, 3, 6}, 4};
        case psDashDotDot:
            return {{9, 3, 3, 3, 3, 3}, 6};
        default:
            return {};
    }
}

// Whether the n-th pixel of a styled line is painted.
bool PatternOn(const DashPattern& p, long long step) {
    if (p.count == 0) return true;
    int period = 0;
    for (int i = 0; i < p.count; ++i)
        period += p.runs[i];
    int n = int(step % period);
    for (int i = 0; i < p.count; ++i) {
        if (n < p.runs[i]) return i % 2 == 0;
        n -= p.runs[i];
    }
    return true;
}

// a x b for a, b < 2^63, exactly, as (high, low) words: the ellipse test below needs 124 bits, and
// 32-bit targets have no 128-bit integer type.
struct TProduct {
    std::uint64_t high = 0, low = 0;
    friend bool operator<=(const TProduct& p, const TProduct& q) {
        return p.high != q.high ? p.high < q.high : p.low <= q.low;
    }
};

TProduct Multiply(std::uint64_t a, std::uint64_t b) {
    const std::uint64_t a0 = a & 0xFFFFFFFFu, a1 = a >> 32, b0 = b & 0xFFFFFFFFu, b1 = b >> 32;
    const std::uint64_t lowLow = a0 * b0, middle1 = a1 * b0, middle2 = a0 * b1;
    const std::uint64_t carry = ((lowLow >> 32) + (middle1 & 0xFFFFFFFFu) + (middle2 & 0xFFFFFFFFu)) >> 32;
    TProduct p;
    p.low = a * b;
    p.high = a1 * b1 + (middle1 >> 32) + (middle2 >> 32) + carry;
    return p;
}

// Left inset of row `row` of the ellipse filling a w x h box. A pixel is inside when its centre
// satisfies ((x - cx) / (w/2))^2 + ((y - cy) / (h/2))^2 <= 1 with cx = (w-1)/2, cy = (h-1)/2;
// doubling everything keeps it in integers: X = 2x - (w-1), Y = 2y - (h-1), X^2 h^2 + Y^2 w^2 <= w^2 h^2.
// Returns w (an empty row) when no pixel of the row is inside.
int EllipseInset(int w, int h, int row) {
    const std::int64_t Y = 2 * std::int64_t(row) - (h - 1);
    const std::uint64_t hh = std::uint64_t(std::int64_t(h) * h), yy = std::uint64_t(Y * Y);
    if (w <= 0 || yy > hh) return w;
    const std::uint64_t ww = std::uint64_t(std::int64_t(w) * w);
    const TProduct room = Multiply(ww, hh - yy);  // X^2 h^2 must not exceed this
    auto fits = [&](std::int64_t x) { return Multiply(std::uint64_t(x * x), hh) <= room; };
    const double roomValue = std::ldexp(double(room.high), 64) + double(room.low);
    std::int64_t xmax = std::int64_t(std::sqrt(roomValue) / h);
    while (xmax > 0 && !fits(xmax))
        --xmax;
    while (fits(xmax + 1))
        ++xmax;
    if ((xmax - (w - 1)) % 2 != 0) --xmax;  // X has the parity of w - 1
    if (xmax < 0) return w;
    return int((std::int64_t(w - 1) - xmax) / 2);
}

}  // namespace

// A shape symmetric about its vertical axis: each row is the run [inset, w - 1 - inset] of its box.
struct TCanvas::Shape {
    enum class Kind { Box, Round, Oval } kind = Kind::Box;
    int w = 0, h = 0;
    int ew = 0, eh = 0;  // corner ellipse of a rounded box

    // Rows outside the box are empty (inset w).
    int Inset(int row) const {
        if (row < 0 || row >= h) return w;
        switch (kind) {
            case Kind::Box:
                return 0;
            case Kind::Oval:
                return EllipseInset(w, h, row);
            case Kind::Round: {
                // The rows of the corner ellipse's top half are the top rows, mirrored at the bottom;
                // the rows between are straight sides.
                const int fromEdge = std::min(row, h - 1 - row);
                return 2 * fromEdge < eh - 1 ? EllipseInset(ew, eh, fromEdge) : 0;
            }
        }
        return 0;
    }
};

TCanvas::TCanvas()
    : FFont(std::make_unique<TFont>()), FPen(std::make_unique<TPen>()), FBrush(std::make_unique<TBrush>()) {}

TCanvas::TCanvas(TBitmap& target) : TCanvas() {
    SetTarget(&target, {0, 0}, Rect(0, 0, target.Width(), target.Height()));
}

TCanvas::~TCanvas() = default;

void TCanvas::SetTarget(TBitmap* target, TPoint origin, TRect clip) {
    FTarget = target;
    FOrigin = origin;
    FClip = clip;
}

void TCanvas::IntersectClipRect(const TRect& r) { FClip = FClip.Intersect(r); }

void TCanvas::RestoreState(const State& s) {
    FOrigin = s.origin;
    FClip = s.clip;
}

TRect TCanvas::DeviceClip() const {
    if (!FTarget) return {};
    return FClip.Offset(FOrigin.X, FOrigin.Y).Intersect(Rect(0, 0, FTarget->Width(), FTarget->Height()));
}

void TCanvas::Drawn(const TRect& r) const {
    if (!OnDrawn) return;
    TRect device = r.Offset(FOrigin.X, FOrigin.Y).Intersect(DeviceClip());
    if (!device.IsEmpty()) OnDrawn(device);
}

void TCanvas::Plot(int x, int y, TPixel p) {
    x += FOrigin.X;
    y += FOrigin.Y;
    if (DeviceClip().Contains({x, y})) FTarget->SetPixel(x, y, p);
}

void TCanvas::FillSpan(int x1, int x2, int y, TPixel p) { FillClipped(Rect(x1, y, x2, y + 1), p, DeviceClip()); }

void TCanvas::FillClipped(TRect r, TPixel p, const TRect& clip) {
    r = r.Offset(FOrigin.X, FOrigin.Y).Intersect(clip);
    for (int y = r.Top; y < r.Bottom; ++y)
        std::fill_n(FTarget->Row(y) + r.Left, r.Width(), p);
}

// A pen of width w stamps a w x w square whose top-left is (w-1)/2 up and left of the point.
void TCanvas::PenDot(int x, int y, TPixel p) {
    const int w = FPen->Width();
    if (w == 1) return Plot(x, y, p);
    const int d = (w - 1) / 2;
    FillClipped(Rect(x - d, y - d, x - d + w, y - d + w), p, DeviceClip());
}

void TCanvas::MoveTo(int x, int y) { FPenPos = {x, y}; }

void TCanvas::LineTo(int x, int y) {
    const TPoint from = FPenPos;
    FPenPos = {x, y};
    if (!FTarget || FPen->Style() == psClear || from == FPenPos) return;
    const int w = FPen->Width();
    struct ReportAtEnd {
        const TCanvas& canvas;
        TRect r;
        ~ReportAtEnd() { canvas.Drawn(r); }
    } report{*this, Rect(std::min(from.X, x), std::min(from.Y, y), std::max(from.X, x) + 1, std::max(from.Y, y) + 1).Inflate(w, w)};
    const TPixel p = ToPixel(FPen->Color());
    const DashPattern dash = FPen->Width() == 1 ? PatternOf(FPen->Style()) : DashPattern{};

    // Horizontal solid runs are the gradient hot path: one fill.
    if (from.Y == y && FPen->Width() == 1 && dash.count == 0) {
        if (x > from.X)
            FillSpan(from.X, x, y, p);
        else
            FillSpan(x + 1, from.X + 1, y, p);
        return;
    }

    // Step i of n along the major axis paints the pixel nearest the ideal line, ties rounded away
    // from the start: minor offset = floor((2 i m + n) / 2n), the classic Bresenham choice. Written
    // in closed form so that only the steps inside the clip are visited, however long the line.
    const int dx = x - from.X, dy = y - from.Y;
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    const int n = std::max(std::abs(dx), std::abs(dy));
    const long long m = std::min(std::abs(dx), std::abs(dy));
    const int majorStep = (xMajor ? dx : dy) < 0 ? -1 : 1, minorStep = (xMajor ? dy : dx) < 0 ? -1 : 1;
    const int major0 = xMajor ? from.X : from.Y, minor0 = xMajor ? from.Y : from.X;

    // The steps whose major coordinate can reach the clip, widened by the pen.
    const TRect clip = DeviceClip().Offset(-FOrigin.X, -FOrigin.Y);
    const int reach = FPen->Width();
    const int lowEdge = (xMajor ? clip.Left : clip.Top) - reach, highEdge = (xMajor ? clip.Right : clip.Bottom) + reach;
    const long long first = std::max<long long>(0, majorStep > 0 ? lowEdge - major0 : major0 - highEdge + 1);
    const long long last = std::min<long long>(n, majorStep > 0 ? highEdge - major0 : major0 - lowEdge + 1);
    for (long long i = first; i < last; ++i) {
        if (!PatternOn(dash, i)) continue;
        const int major = int(major0 + majorStep * i);
        const int minor = int(minor0 + minorStep * ((2 * i * m + n) / (2LL * n)));
        if (xMajor)
            PenDot(major, minor, p);
        else
            PenDot(minor, major, p);
    }
}

void TCanvas::Polyline(const std::vector<TPoint>& points) {
    if (points.empty()) return;
    const TPoint saved = FPenPos;
    MoveTo(points[0].X, points[0].Y);
    for (std::size_t i = 1; i < points.size(); ++i)
        LineTo(points[i].X, points[i].Y);
    FPenPos = saved;
}

// Fills and outlines a shape whose box starts at canvas (x0, y0). The outline is every pixel of the
// shape that has a pixel outside the shape within pen-width steps straight up, down, left or right;
// for a 1-pixel pen that is the 4-neighbour boundary, an 8-connected line without gaps. The rest is
// the interior, filled with the brush. A clear pen leaves the whole shape to the brush.
void TCanvas::PaintShape(int x0, int y0, const Shape& s) {
    const TRect clip = DeviceClip();
    if (clip.IsEmpty() || s.w <= 0 || s.h <= 0) return;
    const bool outline = FPen->Style() != psClear, fill = FBrush->Style() != bsClear;
    const TPixel pen = ToPixel(FPen->Color()), brush = ToPixel(FBrush->Color());
    const int pw = FPen->Width();
    // Only the visible rows are worked out: shapes may be far larger than the target.
    const int first = std::max(0, clip.Top - FOrigin.Y - y0), last = std::min(s.h, clip.Bottom - FOrigin.Y - y0);
    for (int row = first; row < last; ++row) {
        const int l = s.Inset(row), r = s.w - 1 - l, y = y0 + row;
        if (l > r) continue;
        if (!outline) {
            if (fill) FillClipped(Rect(x0 + l, y, x0 + r + 1, y + 1), brush, clip);
            continue;
        }
        int in = l + pw;  // first interior column
        for (int k = 1; k <= pw; ++k)
            in = std::max({in, s.Inset(row - k), s.Inset(row + k)});
        const int inR = s.w - 1 - in;
        if (in > inR) {
            FillClipped(Rect(x0 + l, y, x0 + r + 1, y + 1), pen, clip);
            continue;
        }
        FillClipped(Rect(x0 + l, y, x0 + in, y + 1), pen, clip);
        if (fill) FillClipped(Rect(x0 + in, y, x0 + inR + 1, y + 1), brush, clip);
        FillClipped(Rect(x0 + inR + 1, y, x0 + r + 1, y + 1), pen, clip);
    }
}

namespace {

TRect Normalised(int x1, int y1, int x2, int y2) {
    return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

}  // namespace

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    const TRect b = Normalised(x1, y1, x2, y2);
    PaintShape(b.Left, b.Top, Shape{Shape::Kind::Box, b.Width(), b.Height()});
    Drawn(b);
}

// Each corner is a quarter of the ew x eh ellipse of EllipseInset placed in that corner of the box,
// the sides between are straight, and the outline is PaintShape's 4-neighbour boundary: for 5 x 5
// corners only the box's four corner pixels stay unpainted.
void TCanvas::RoundRect(int x1, int y1, int x2, int y2, int ew, int eh) {
    const TRect b = Normalised(x1, y1, x2, y2);
    ew = std::min(std::abs(ew), b.Width());
    eh = std::min(std::abs(eh), b.Height());
    const auto kind = ew <= 1 || eh <= 1 ? Shape::Kind::Box : Shape::Kind::Round;
    PaintShape(b.Left, b.Top, Shape{kind, b.Width(), b.Height(), ew, eh});
    Drawn(b);
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2) {
    const TRect b = Normalised(x1, y1, x2, y2);
    PaintShape(b.Left, b.Top, Shape{Shape::Kind::Oval, b.Width(), b.Height()});
    Drawn(b);
}

void TCanvas::FillRect(const TRect& r) {
    if (!FTarget || FBrush->Style() == bsClear) return;
    FillClipped(r, ToPixel(FBrush->Color()), DeviceClip());
    Drawn(r);
}

void TCanvas::FrameRect(const TRect& r) {
    if (!FTarget || FBrush->Style() == bsClear || r.IsEmpty()) return;
    const TPixel p = ToPixel(FBrush->Color());
    const TRect clip = DeviceClip();
    FillClipped(Rect(r.Left, r.Top, r.Right, r.Top + 1), p, clip);
    FillClipped(Rect(r.Left, r.Bottom - 1, r.Right, r.Bottom), p, clip);
    FillClipped(Rect(r.Left, r.Top + 1, r.Left + 1, r.Bottom - 1), p, clip);
    FillClipped(Rect(r.Right - 1, r.Top + 1, r.Right, r.Bottom - 1), p, clip);
    Drawn(r);
}

// Every perimeter pixel with (x + y) even in canvas coordinates is inverted, each exactly once, so
// drawing the same rectangle twice restores what was there.
void TCanvas::DrawFocusRect(const TRect& r) {
    if (!FTarget || r.IsEmpty()) return;
    const TRect clip = DeviceClip();
    auto invert = [&](int x, int y) {
        if ((x + y) % 2 != 0) return;
        const int dx = x + FOrigin.X, dy = y + FOrigin.Y;
        if (clip.Contains({dx, dy})) FTarget->SetPixel(dx, dy, FTarget->Pixel(dx, dy) ^ 0x00FFFFFFu);
    };
    for (int x = r.Left; x < r.Right; ++x) {
        invert(x, r.Top);
        if (r.Bottom - 1 > r.Top) invert(x, r.Bottom - 1);
    }
    for (int y = r.Top + 1; y < r.Bottom - 1; ++y) {
        invert(r.Left, y);
        if (r.Right - 1 > r.Left) invert(r.Right - 1, y);
    }
    Drawn(r);
}

TColor TCanvas::Pixels(int x, int y) const {
    x += FOrigin.X;
    y += FOrigin.Y;
    if (!FTarget || x < 0 || y < 0 || x >= FTarget->Width() || y >= FTarget->Height()) return MakeTColor(0xFFFFFFFFu);
    return MakeTColor(RGBFromPixel(FTarget->Pixel(x, y)));
}

void TCanvas::SetPixel(int x, int y, TColor c) {
    if (!FTarget) return;
    Plot(x, y, ToPixel(c));
    Drawn(Rect(x, y, x + 1, y + 1));
}

void TCanvas::HorzLine(int x1, int x2, int y, TColor c) {
    if (!FTarget) return;
    FillSpan(x1, x2, y, ToPixel(c));
    Drawn(Rect(x1, y, x2, y + 1));
}

// --- text ------------------------------------------------------------------------------------

void TCanvas::DrawTextClipped(int x, int y, const WideString& text, const TRect& clip) {
    const TFontInstance& face = FFont->Instance();
    face.DrawText(*FTarget, x + FOrigin.X, y + FOrigin.Y, text, ColorToRGB(FFont->Color()), clip);
}

void TCanvas::TextOut(int x, int y, const WideString& text) {
    if (!FTarget) return;
    const TRect clip = DeviceClip();
    if (FBrush->Style() == bsSolid) {
        const TSize cell = TextExtent(text);
        FillClipped(Bounds(x, y, cell.cx, cell.cy), ToPixel(FBrush->Color()), clip);
    }
    DrawTextClipped(x, y, text, clip);
    if (OnDrawn) {
        // Italic and oversized glyphs may reach a little past the cell.
        const TSize cell = TextExtent(text);
        Drawn(Bounds(x, y, cell.cx, cell.cy).Inflate(cell.cy / 2, 2));
    }
}

void TCanvas::TextOut(int x, int y, const AnsiString& text) { TextOut(x, y, AnsiToWide(text)); }

void TCanvas::TextRect(const TRect& r, int x, int y, const WideString& text) {
    if (!FTarget) return;
    const TRect clip = DeviceClip().Intersect(r.Offset(FOrigin.X, FOrigin.Y));
    if (clip.IsEmpty()) return;
    if (FBrush->Style() == bsSolid) FillClipped(r, ToPixel(FBrush->Color()), clip);
    DrawTextClipped(x, y, text, clip);
    Drawn(r);
}

void TCanvas::TextRect(const TRect& r, int x, int y, const AnsiString& text) { TextRect(r, x, y, AnsiToWide(text)); }

int TCanvas::TextWidth(const WideString& text) const { return FFont->Instance().TextWidth(text); }
int TCanvas::TextWidth(const AnsiString& text) const { return TextWidth(AnsiToWide(text)); }
int TCanvas::TextHeight(const WideString&) const { return FFont->Instance().CellHeight(); }
int TCanvas::TextHeight(const AnsiString&) const { return FFont->Instance().CellHeight(); }

TSize TCanvas::TextExtent(const WideString& text) const {
    const TFontInstance& face = FFont->Instance();
    return {face.TextWidth(text), face.CellHeight()};
}

// --- bitmaps ---------------------------------------------------------------------------------

void TCanvas::Draw(int x, int y, const TBitmap& bitmap) {
    if (!FTarget || bitmap.Empty()) return;
    const int dx = x + FOrigin.X, dy = y + FOrigin.Y;
    const TRect r = Bounds(dx, dy, bitmap.Width(), bitmap.Height()).Intersect(DeviceClip());
    for (int row = r.Top; row < r.Bottom; ++row) {
        const TPixel* src = bitmap.Row(row - dy) + (r.Left - dx);
        TPixel* dst = FTarget->Row(row) + r.Left;
        for (int n = r.Width(); n > 0; --n, ++src, ++dst) {
            const TPixel s = *src;
            if (s >= 0xFF000000u)
                *dst = s;
            else if (s >= 0x01000000u)
                *dst = Over(s, *dst);
        }
    }
    Drawn(Bounds(x, y, bitmap.Width(), bitmap.Height()));
}

}  // namespace korvane
