#include "framework/widgets/style.h"

#include <algorithm>
#include <atomic>
#include <vector>

namespace korvane {

namespace {

// Puts the canvas's pen, brush and font colour back when a drawing call ends.
class TCanvasKeeper {
public:
    explicit TCanvasKeeper(TCanvas& canvas)
        : FCanvas(canvas),
          FPenColor(canvas.Pen().Color()),
          FPenWidth(canvas.Pen().Width()),
          FPenStyle(canvas.Pen().Style()),
          FBrushColor(canvas.Brush().Color()),
          FBrushStyle(canvas.Brush().Style()),
          FFontColor(canvas.Font().Color()) {}
    ~TCanvasKeeper() {
        FCanvas.Pen().SetColor(FPenColor);
        FCanvas.Pen().SetWidth(FPenWidth);
        FCanvas.Pen().SetStyle(FPenStyle);
        FCanvas.Brush().SetColor(FBrushColor);
        FCanvas.Brush().SetStyle(FBrushStyle);
        FCanvas.Font().SetColor(FFontColor);
    }
    TCanvasKeeper(const TCanvasKeeper&) = delete;
    TCanvasKeeper& operator=(const TCanvasKeeper&) = delete;

private:
    TCanvas& FCanvas;
    TColor FPenColor;
    int FPenWidth;
    TPenStyle FPenStyle;
    TColor FBrushColor;
    TBrushStyle FBrushStyle;
    TColor FFontColor;
};

void Fill(TCanvas& canvas, const TRect& r, TColor color) {
    canvas.Brush().SetColor(color);
    canvas.FillRect(r);
}

void Frame(TCanvas& canvas, const TRect& r, TColor color) {
    canvas.Brush().SetColor(color);
    canvas.FrameRect(r);
}

// One edge line as a pen draws it: up the left side and along the top in the light colour, then
// along the bottom and up the right side in the shaded one. (A rectangle one pixel tall also gets
// the pixel above its left end, as the bevels drawn before the style did; kept so that no control
// changes by a pixel.)
void EdgeLine(TCanvas& canvas, const TRect& r, TColor topLeft, TColor bottomRight) {
    if (r.IsEmpty()) return;
    canvas.Pen().SetStyle(psSolid);
    canvas.Pen().SetWidth(1);
    canvas.Pen().SetColor(topLeft);
    canvas.MoveTo(r.Left, r.Bottom - 2);
    canvas.LineTo(r.Left, r.Top);
    canvas.LineTo(r.Right - 1, r.Top);
    canvas.Pen().SetColor(bottomRight);
    canvas.MoveTo(r.Left, r.Bottom - 1);
    canvas.LineTo(r.Right - 1, r.Bottom - 1);
    canvas.LineTo(r.Right - 1, r.Top - 1);
}

struct TEdgeColors {
    TColor topLeft, bottomRight;
};

// The lines of each edge, outermost first.
std::vector<TEdgeColors> EdgeLines(TEdge edge) {
    const TEdgeColors raisedOuter{cl3DLight, cl3DDkShadow}, raisedInner{clBtnHighlight, clBtnShadow},
        sunkenOuter{clBtnShadow, clBtnHighlight}, sunkenInner{cl3DDkShadow, cl3DLight};
    switch (edge) {
        case edRaisedOuter: return {raisedOuter};
        case edRaisedInner: return {raisedInner};
        case edSunkenOuter: return {sunkenOuter};
        case edSunkenInner: return {sunkenInner};
        case edRaised: return {raisedOuter, raisedInner};
        case edButton: return {{clBtnHighlight, cl3DDkShadow}, {cl3DLight, clBtnShadow}};
        case edSunken: return {sunkenOuter, sunkenInner};
        case edEtched: return {sunkenOuter, raisedInner};
        case edFlat: return {{clWindowFrame, clWindowFrame}};
    }
    return {};
}

// Disabled marks are engraved (a light copy below and right, the shade on top) where the shade is
// darker than the face. On a dark face the light copy would read as enabled text: the mark is
// drawn flat in the shade colour instead.
bool Engraved() {
    const auto sum = [](std::uint32_t rgb) { return GetRValue(rgb) + GetGValue(rgb) + GetBValue(rgb); };
    return sum(ColorToRGB(clBtnShadow)) < sum(ColorToRGB(clBtnFace));
}

// Alternate pixels of two colours, by the parity of canvas coordinates so that neighbouring
// rectangles continue one pattern.
void Checker(TCanvas& canvas, const TRect& r, TColor even, TColor odd) {
    const TRect area = r.Intersect(canvas.ClipRect());
    for (int y = area.Top; y < area.Bottom; ++y)
        for (int x = area.Left; x < area.Right; ++x)
            canvas.SetPixel(x, y, (x + y) % 2 == 0 ? even : odd);
}

// Whether pixel (x, y) of an n x n box lies in the disc the box holds: its centre is within n / 2
// of the box's centre (doubled to stay in integers).
bool InDisc(int n, int x, int y) {
    if (x < 0 || y < 0 || x >= n || y >= n) return false;
    const int dx = 2 * x - (n - 1), dy = 2 * y - (n - 1);
    return dx * dx + dy * dy <= n * n;
}

// The classic check mark: seven columns three pixels tall, falling two steps and rising four.
constexpr int kMarkSize = 7;
constexpr int kMarkTop[kMarkSize] = {2, 3, 4, 3, 2, 1, 0};

void CheckMark(TCanvas& canvas, int left, int top, TColor color) {
    for (int i = 0; i < kMarkSize; ++i)
        for (int j = 0; j < 3; ++j) canvas.SetPixel(left + i, top + kMarkTop[i] + j, color);
}

void CheckBox(TCanvas& canvas, const TRect& rect, int size, TElementStates states, const TStyle& style) {
    const TRect box{rect.Left, rect.Top, rect.Left + size, rect.Top + size};
    const TRect inside = style.DrawEdge(canvas, box, edSunken);
    const bool disabled = states.Contains(esDisabled), grayed = states.Contains(esGrayed);
    if (disabled || states.Contains(esPressed))
        Fill(canvas, inside, clBtnFace);
    else if (grayed)
        Checker(canvas, inside, clBtnHighlight, clBtnFace);
    else
        Fill(canvas, inside, clWindow);
    if (!states.Contains(esChecked) && !grayed) return;
    const TColor mark = disabled || grayed ? clBtnShadow : clWindowText;
    CheckMark(canvas, inside.Left + (inside.Width() - kMarkSize) / 2, inside.Top + (inside.Height() - kMarkSize) / 2,
              mark);
}

// The circle is drawn as rings peeled off a disc: the outer ring is the disc's boundary (pixels
// with a neighbour above, below, left or right outside it), the inner ring the boundary of what
// is left. Each ring is lit up to the anti-diagonal and shaded past it.
void RadioButton(TCanvas& canvas, const TRect& rect, int n, TElementStates states) {
    const bool disabled = states.Contains(esDisabled);
    // depth[y * n + x]: -1 outside the disc, 0 on the outer ring, 1 on the inner ring, 2 inside.
    std::vector<int> depth(static_cast<std::size_t>(n) * n, -1);
    auto at = [&](int x, int y) { return x < 0 || y < 0 || x >= n || y >= n ? -1 : depth[y * n + x]; };
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            if (InDisc(n, x, y)) depth[y * n + x] = 2;
    for (int ring = 0; ring < 2; ++ring) {
        std::vector<int> next = depth;
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                if (at(x, y) != 2) continue;
                // A neighbour outside the disc or on an outer ring already peeled.
                if (at(x - 1, y) < ring || at(x + 1, y) < ring || at(x, y - 1) < ring || at(x, y + 1) < ring)
                    next[y * n + x] = ring;
            }
        depth = next;
    }
    const TColor inside = disabled || states.Contains(esPressed) ? clBtnFace : clWindow;
    const TColor dot = disabled ? clBtnShadow : clWindowText;
    const int dotSize = n / 3, dotAt = (n - dotSize) / 2;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const bool lit = x + y < n;
            TColor c = inside;
            switch (at(x, y)) {
                case -1: continue;
                case 0: c = lit ? clBtnShadow : clBtnHighlight; break;
                case 1: c = lit ? cl3DDkShadow : cl3DLight; break;
                default:
                    if (states.Contains(esChecked) && InDisc(dotSize, x - dotAt, y - dotAt)) c = dot;
                    break;
            }
            canvas.SetPixel(rect.Left + x, rect.Top + y, c);
        }
}

// A filled triangle: `size` rows (or columns) from a base 2 * size - 1 wide to a one-pixel tip.
void Arrow(TCanvas& canvas, const TRect& r, TArrowDirection direction, int size, TColor color) {
    const bool vertical = direction == adUp || direction == adDown;
    const int base = 2 * size - 1;
    const int w = vertical ? base : size, h = vertical ? size : base;
    const int left = r.Left + (r.Width() - w) / 2, top = r.Top + (r.Height() - h) / 2;
    for (int step = 0; step < size; ++step) {
        // Step 0 is the base, step size - 1 the tip.
        const int from = step, to = base - step;  // [from, to) across the arrow
        switch (direction) {
            case adDown: canvas.HorzLine(left + from, left + to, top + step, color); break;
            case adUp: canvas.HorzLine(left + from, left + to, top + size - 1 - step, color); break;
            case adRight:
                for (int y = from; y < to; ++y) canvas.SetPixel(left + step, top + y, color);
                break;
            case adLeft:
                for (int y = from; y < to; ++y) canvas.SetPixel(left + size - 1 - step, top + y, color);
                break;
        }
    }
}

// The arrow's size for a button: about a quarter of its smaller side.
// An even size counts as the odd one above it: the two halves of an up-down of odd height (11 and
// 10 pixels) get arrows of one size.
int ArrowSize(const TRect& r) { return std::max(1, ((std::min(r.Width(), r.Height()) | 1) + 1) / 4); }

// A scroll bar, combo box or up-down button: raised, or flat with its arrow moved when pressed.
void ArrowButton(TCanvas& canvas, const TRect& r, TArrowDirection direction, TElementStates states,
                 const TStyle& style) {
    Fill(canvas, r, clBtnFace);
    if (states.Contains(esPressed))
        Frame(canvas, r, clBtnShadow);
    else
        style.DrawEdge(canvas, r, edRaised);
    const TPoint off = style.ContentOffset(states);
    style.DrawArrow(canvas, r.Offset(off.X, off.Y), direction, states);
}

// The longest start of `line` that fits `width` with "..." after it.
WideString Ellipsised(const TCanvas& canvas, const WideString& line, int width) {
    if (canvas.TextWidth(line) <= width) return line;
    const WideString dots = u"...";
    std::size_t keep = line.size();
    while (keep > 0) {
        --keep;
        // Never split a surrogate pair.
        if (keep > 0 && line[keep] >= 0xDC00 && line[keep] <= 0xDFFF) --keep;
        WideString cut = line.substr(0, keep) + dots;
        if (canvas.TextWidth(cut) <= width) return cut;
    }
    return dots;
}

std::atomic<const TStyle*> gStyle{nullptr};

}  // namespace

// =============================================================================================
// TStyle

TRect TStyle::DrawEdge(TCanvas& canvas, const TRect& rect, TEdge edge) const {
    TCanvasKeeper keep(canvas);
    TRect r = rect;
    if (edge == edFlat) {
        Frame(canvas, r, clWindowFrame);
        return r.Inflate(-1, -1);
    }
    for (const TEdgeColors& line : EdgeLines(edge)) {
        EdgeLine(canvas, r, line.topLeft, line.bottomRight);
        r = r.Inflate(-1, -1);
    }
    return r;
}

int TStyle::EdgeWidth(TEdge edge) const { return static_cast<int>(EdgeLines(edge).size()); }

void TStyle::DrawElement(TCanvas& canvas, const TRect& rect, TStyleElement element, TElementStates states) const {
    TCanvasKeeper keep(canvas);
    switch (element) {
        case seButton: {
            // The default button (and a focused one) has a dark frame around its raised face.
            TRect r = rect;
            Fill(canvas, r, clBtnFace);
            if (states.Contains(esFocused) || states.Contains(esDefault)) {
                Frame(canvas, r, clWindowFrame);
                r = r.Inflate(-1, -1);
            }
            if (states.Contains(esPressed))
                Frame(canvas, r, clBtnShadow);
            else
                DrawEdge(canvas, r, edButton);
            break;
        }
        case seCheckBox: CheckBox(canvas, rect, CheckBoxSize(), states, *this); break;
        case seRadioButton: RadioButton(canvas, rect, RadioButtonSize(), states); break;
        case seComboButton:
        case seScrollDown:
        case seSpinDown: ArrowButton(canvas, rect, adDown, states, *this); break;
        case seScrollUp:
        case seSpinUp: ArrowButton(canvas, rect, adUp, states, *this); break;
        case seScrollLeft:
        case seSpinLeft: ArrowButton(canvas, rect, adLeft, states, *this); break;
        case seScrollRight:
        case seSpinRight: ArrowButton(canvas, rect, adRight, states, *this); break;
        case seScrollTrack:
            // A pressed page area darkens where the track is lit.
            Checker(canvas, rect, states.Contains(esPressed) ? cl3DDkShadow : clBtnHighlight, clBtnFace);
            break;
        case seScrollThumb:
            Fill(canvas, rect, clBtnFace);
            DrawEdge(canvas, rect, edRaised);
            break;
        case seSpeedButton:
        case seFlatButton: {
            const bool flat = element == seFlatButton;
            const bool pressed = states.Contains(esPressed), down = pressed || states.Contains(esChecked);
            // A button held down for good (and not by the mouse) shows a lighter, dithered face.
            if (down && !pressed)
                Checker(canvas, rect, clBtnHighlight, clBtnFace);
            else if (!flat)
                Fill(canvas, rect, clBtnFace);
            if (flat) {
                if (down)
                    DrawEdge(canvas, rect, edSunkenOuter);
                else if (states.Contains(esHot) && !states.Contains(esDisabled))
                    DrawEdge(canvas, rect, edRaisedInner);
            } else {
                DrawEdge(canvas, rect, down ? edSunken : edButton);
            }
            break;
        }
    }
}

void TStyle::DrawDisabledImage(TCanvas& canvas, int x, int y, const TBitmap& image, TColor transparent) const {
    // The shape: opaque enough to see, dark enough to stand out from a face (luminance below 3/4).
    const bool keyed = transparent != clNone;
    const TPixel key = PixelFromRGB(keyed ? ColorToRGB(transparent) : 0) & 0x00FFFFFFu;
    auto inShape = [&](TPixel p) {
        if ((p >> 24) < 0x80) return false;
        if (keyed && (p & 0x00FFFFFFu) == key) return false;
        const unsigned r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        return 30 * r + 59 * g + 11 * b < 100 * 192;
    };
    const TColor colors[2] = {clBtnHighlight, clBtnShadow};
    const int offsets[2] = {1, 0};
    for (int pass = Engraved() ? 0 : 1; pass < 2; ++pass)
        for (int py = 0; py < image.Height(); ++py)
            for (int px = 0; px < image.Width(); ++px)
                if (inShape(image.Pixel(px, py)))
                    canvas.SetPixel(x + px + offsets[pass], y + py + offsets[pass], colors[pass]);
}

void TStyle::DrawArrow(TCanvas& canvas, const TRect& rect, TArrowDirection direction, TElementStates states) const {
    const int size = ArrowSize(rect);
    if (states.Contains(esDisabled)) {
        if (Engraved()) Arrow(canvas, rect.Offset(1, 1), direction, size, clBtnHighlight);
        Arrow(canvas, rect, direction, size, clBtnShadow);
    } else {
        Arrow(canvas, rect, direction, size, clBtnText);
    }
}

void TStyle::FillDisabledTextBox(TCanvas& canvas, const TRect& rect, TColor color, bool enabled) const {
    if (enabled || color != clWindow) return;
    canvas.Brush().SetStyle(bsSolid);
    canvas.Brush().SetColor(clBtnFace);
    canvas.FillRect(rect);
}

void TStyle::DrawFocus(TCanvas& canvas, const TRect& rect) const { canvas.DrawFocusRect(rect); }

void TStyle::DrawAlignedText(TCanvas& canvas, const TRect& rect, const WideString& text, const TTextFormat& format,
                      bool enabled) const {
    TCanvasKeeper keep(canvas);
    const TCanvas::State saved = canvas.SaveState();
    if (format.Clip) canvas.IntersectClipRect(rect);
    canvas.Brush().SetStyle(bsClear);

    std::vector<WideString> lines;
    if (format.Wrap == twSingleLine)
        lines.push_back(text);
    else
        lines = WrapText(canvas, text, rect.Width(), format.Wrap == twWordWrap);
    if (format.EndEllipsis)
        for (WideString& line : lines) line = Ellipsised(canvas, line, rect.Width());

    const int lineHeight = canvas.TextHeight(text);
    const int total = static_cast<int>(lines.size()) * lineHeight;
    int y = rect.Top;
    if (format.Layout == tlCenter) y = rect.Top + (rect.Height() - total) / 2;
    if (format.Layout == tlBottom) y = rect.Bottom - total;
    const TColor color = canvas.Font().Color();
    for (const WideString& line : lines) {
        const int width = canvas.TextWidth(line);
        int x = rect.Left;
        if (format.Alignment == taCenter) x = rect.Left + (rect.Width() - width) / 2;
        if (format.Alignment == taRightJustify) x = rect.Right - width;
        if (enabled) {
            canvas.Font().SetColor(color);
            canvas.TextOut(x, y, line);
        } else {
            if (Engraved()) {
                canvas.Font().SetColor(clBtnHighlight);
                canvas.TextOut(x + 1, y + 1, line);
            }
            canvas.Font().SetColor(clBtnShadow);
            canvas.TextOut(x, y, line);
        }
        y += lineHeight;
    }
    canvas.RestoreState(saved);
}

TPoint TStyle::ContentOffset(TElementStates states) const {
    return states.Contains(esPressed) ? TPoint{1, 1} : TPoint{0, 0};
}

TRect TStyle::FocusRect(TStyleElement element, const TRect& rect) const {
    // Inside a button's edges with a pixel to spare; other elements frame what the control says.
    return element == seButton ? rect.Inflate(-4, -4) : rect;
}

const TStyle& CurrentStyle() {
    static const TStyle classic;
    const TStyle* style = gStyle.load(std::memory_order_acquire);
    return style ? *style : classic;
}

void SetCurrentStyle(const TStyle* style) { gStyle.store(style, std::memory_order_release); }

}  // namespace korvane
