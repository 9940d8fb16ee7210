/*
 * Implements a self-drawing status label: Paint hands the canvas to one of six painters chosen by
 * FLabelKind, which share the text helpers (wide canvas calls on NT platforms, narrow ones
 * otherwise), the row-by-row gradient and the font-height override. Look 5 reads the caption as
 * items each closed by "|" and lays them on a grid of 32 x 30 slots; Tiles, AccPartBounds and
 * GetNumByPosForType5 number those slots from 1 the same way for accessibility parts and hit
 * tests. Setting Caption or LabelType repaints and notifies accessibility clients.
 */
#include "components/labels/Zrlabelinfo.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "framework/core/strings.h"
#include "framework/graphics/fonts.h"
#include "framework/platform/system.h"

namespace korvane {

namespace {

struct TRGB {
    int r, g, b;
};

// Resolves system colours such as clBtnFace to plain RGB first, so they can be split and blended.
TRGB SplitColor(TColor c) {
    std::uint32_t v = ColorToRGB(c);
    return {static_cast<int>(GetRValue(v)), static_cast<int>(GetGValue(v)), static_cast<int>(GetBValue(v))};
}

// Red goes in the low byte, green in the next, blue in the third: r = 255, g = 128, b = 0 gives
// 0x0080FF.
TColor MakeColor(int r, int g, int b) { return MakeTColor(static_cast<std::uint32_t>(r + g * 256 + b * 65536)); }

// A truncated weighted average per channel: 255 at weight 2 with 0 at weight 3 gives 510 / 5 =
// 102. The weights must not sum to zero.
TColor BlendColors(TColor c1, int w1, TColor c2, int w2) {
    TRGB a = SplitColor(c1), b = SplitColor(c2);
    int w = w1 + w2;
    return MakeColor((a.r * w1 + b.r * w2) / w, (a.g * w1 + b.g * w2) / w, (a.b * w1 + b.b * w2) / w);
}

bool IsNTPlatform() { return Win32Platform() == VER_PLATFORM_WIN32_NT; }

// The tile board's grid: a tile is 30 x 28 pixels in a 32 x 30 slot.
constexpr int kSlotWidth = 32, kSlotHeight = 30, kTileWidth = 30, kTileHeight = 28;
// Slots beyond this are never hit.
constexpr int kMaxSlot = 9998;

// Never below one column: width 100 gives 3, width 20 gives 1.
int BoardColumns(int width) { return std::max(1, width / kSlotWidth); }

// The look of a tile by the last character of its item.
struct TTileLook {
    char marker;
    TColor fill;
    TColor border;
    bool cross;
};
// DrawTile takes the first entry whose marker is the item's last character. The "?" and "x"
// borders match their fill, and DrawTile draws edge lines only for a black border.
constexpr TTileLook kMarkedTiles[] = {
    {'r', MakeTColor(0x5A5AFF), clBlack, false},
    {'g', MakeTColor(0x50EB64), clBlack, false},
    {'b', MakeTColor(0xFFB45A), clBlack, false},
    // "?" also stands for every character the narrow code page lacks.
    {'?', MakeTColor(0x5A5AFF), MakeTColor(0x5A5AFF), false},
    {'x', MakeTColor(0x5A5AFF), MakeTColor(0x5A5AFF), true},
};
constexpr TTileLook kPlainTile = {'\0', clWhite, clBlack, false};

constexpr char kDegreeSign = '\xB0';  // badge 1, in the narrow code page

}  // namespace

DEFINE_CLASS(TZRLabelInfo, TCustomControl,
    b.Publish({"Align", "Anchors", "Visible", "OnClick", "OnDblClick"});
    b.Property("Caption", &TZRLabelInfo::Caption, &TZRLabelInfo::SetCaption)
     .Property("LabelType", &TZRLabelInfo::LabelType, &TZRLabelInfo::SetLabelType, 0)
     .Property("Light", &TZRLabelInfo::Light, &TZRLabelInfo::SetLight, false)
     .Property("LightColor", &TZRLabelInfo::LightColor, &TZRLabelInfo::SetLightColor, clRed)
     .Property("AutoLoadMessage", &TZRLabelInfo::AutoLoadMessage, &TZRLabelInfo::SetAutoLoadMessage, false))

TZRLabelInfo::TZRLabelInfo(TComponent* owner) : TCustomControl(owner) {
    SetParentFont(false);
    SetTabStop(false);
    SetDoubleBuffered(true);
}

TZRLabelInfo::~TZRLabelInfo() {
    AccDestroying();
    FAccTiles.Reset();
}

void TZRLabelInfo::SetCaption(const WideString& value) {
    if (value == FCaptionText) return;
    FCaptionText = value;
    Invalidate();
    if (!AccListening()) return;
    // On the board a new caption can move items between slots, so cached parts are dropped and
    // clients reread the children instead.
    if (FLabelKind == 5) {
        FAccTiles.Reset();
        AccNotify(TAccEventKind::ChildrenChanged, this);
        return;
    }
    AccNotify(TAccEventKind::NameChanged, this);
    AccNotifyText(this, 0, 0, static_cast<int>(value.size()));
    AccAnnounce(this, AccName());
}

WideString TZRLabelInfo::AccName() const {
    // On the board the items are exposed as children, so the base name is used; other looks read
    // the caption with line breaks as spaces.
    if (FLabelKind == 5) return TCustomControl::AccName();
    WideString text = FCaptionText;
    Replace(text, u"\r\n", u" ");
    return text;
}

TAccInterfaces TZRLabelInfo::AccInterfaces() const {
    return FLabelKind == 5 ? TAccInterfaces{} : TAccInterfaces{TAccInterface::Text};
}

// Slots count from 1 and every "|" uses one, so empty items leave gaps: "12|13r||14g°|" gives
// slots 1 ("12"), 2 ("13", 'r') and 4 ("14", 'g').
std::vector<TZRLabelInfo::TTile> TZRLabelInfo::Tiles() const {
    std::vector<TTile> tiles;
    const WideString& text = FCaptionText;
    std::size_t start = 0;
    for (int slot = 1;; ++slot) {
        const std::size_t bar = text.find(u'|', start);
        if (bar == WideString::npos) break;  // an item not closed by "|" does not show
        WideString item = text.substr(start, bar - start);
        start = bar + 1;
        // One badge, U+00B0 or "^", comes off before the colour marker, as in DrawTile; a badge
        // alone leaves an empty item, which is skipped.
        if (!item.empty() && (item.back() == 0xB0 || item.back() == u'^')) item.pop_back();
        if (item.empty()) continue;
        char marker = 0;
        if (item.back() == u'r' || item.back() == u'g' || item.back() == u'b' || item.back() == u'?' ||
            item.back() == u'x') {
            marker = char(item.back());
            item.pop_back();
        }
        tiles.push_back({slot, item, marker});
    }
    return tiles;
}

int TZRLabelInfo::AccChildCount() const { return FLabelKind == 5 ? static_cast<int>(Tiles().size()) : 0; }

TAccessible* TZRLabelInfo::AccChild(int index) const {
    // A child index is a position among the shown tiles but parts are keyed by slot: index 2 of
    // the example in Tiles is slot 4.
    const auto tiles = FLabelKind == 5 ? Tiles() : std::vector<TTile>{};
    if (index < 0 || index >= static_cast<int>(tiles.size())) return nullptr;
    return FAccTiles.Part(tiles[std::size_t(index)].Slot);
}

WideString TZRLabelInfo::AccPartName(std::int64_t key) const {
    for (const TTile& t : Tiles())
        if (t.Slot == key) return t.Text;
    return {};
}

WideString TZRLabelInfo::AccPartDescription(std::int64_t key) const {
    for (const TTile& t : Tiles()) {
        if (t.Slot != key) continue;
        switch (t.Marker) {
            case 'r': return u"red";
            case 'g': return u"green";
            case 'b': return u"blue";
            case '?': return u"unknown";
            case 'x': return u"crossed out";
            default: return {};
        }
    }
    return {};
}

TAccStates TZRLabelInfo::AccPartStates(std::int64_t key) const {
    // Only Enabled, Visible and Showing are kept from the control's states, and a tile with empty
    // bounds, one below the control's height, is not Showing.
    TAccStates s = AccStates() * TAccStates{TAccState::Enabled, TAccState::Visible, TAccState::Showing};
    if (AccPartBounds(key).IsEmpty()) s >> TAccState::Showing;
    return s;
}

TRect TZRLabelInfo::AccPartBounds(std::int64_t key) const {
    // The board's slot arithmetic in screen coordinates: at width 100 (3 columns) key 5 is slot
    // index 4, at x = 4 % 3 * 32 + 2 = 34, top = 4 / 3 * 30 + 2 = 32.
    const int columns = std::max(1, Width() / 32);
    const int slot = static_cast<int>(key) - 1;
    const int x = slot % columns * 32 + 2, top = slot / columns * 30 + 2;
    // PaintType5 stops before a row whose top is below the height, so such tiles get an empty
    // rectangle.
    if (top > Height()) return {};
    const TPoint at = ClientToScreen({0, 0});
    return Bounds(at.X + x, at.Y + top, 30, 28);
}

int TZRLabelInfo::AccPartIndex(std::int64_t key) const {
    const auto tiles = Tiles();
    for (std::size_t i = 0; i < tiles.size(); ++i)
        if (tiles[i].Slot == key) return static_cast<int>(i);
    return -1;
}

void TZRLabelInfo::SetLabelType(int value) {
    // Values outside 0 to 5 are kept; Paint then draws no look.
    if (value == FLabelKind) return;
    FLabelKind = value;
    // Switching to or from look 5 changes the role and the child count, so parts are always reset.
    FAccTiles.Reset();
    AccNotify(TAccEventKind::ChildrenChanged, this);
    Invalidate();
}

void TZRLabelInfo::SetLight(bool value) {
    if (value == FLampOn) return;
    FLampOn = value;
    Invalidate();
}

void TZRLabelInfo::SetLightColor(TColor value) {
    if (value == FLampColor) return;
    FLampColor = value;
    Invalidate();
}

// --- text operations --------------------------------------------------------------------------

int TZRLabelInfo::CountLines(const WideString& text) {
    // Line breaks plus one: "a\r\nb" and "a\r\n" both have 2 lines, the empty last line counted;
    // an empty text has none.
    if (text.empty()) return 0;
    int n = 1;
    for (std::size_t p = text.find(u"\r\n"); p != WideString::npos; p = text.find(u"\r\n", p + 2)) ++n;
    return n;
}

WideString TZRLabelInfo::GetLine(const WideString& text, int n) {
    // For "ab\r\ncd", n = 2 skips one break and returns "cd"; n below 1 or past the last line
    // gives an empty string.
    if (n < 1) return {};
    std::size_t start = 0;
    for (int i = 1; i < n; ++i) {
        std::size_t p = text.find(u"\r\n", start);
        if (p == WideString::npos) return {};
        start = p + 2;
    }
    std::size_t end = text.find(u"\r\n", start);
    return text.substr(start, end == WideString::npos ? WideString::npos : end - start);
}

WideString TZRLabelInfo::Cut(const WideString& text, int n) {
    // A count past the end returns the whole text, as substr clamps it.
    if (n <= 0) return {};
    return text.substr(0, static_cast<std::size_t>(n));
}

void TZRLabelInfo::Replace(WideString& text, const WideString& oldText, const WideString& newText) {
    // Each search goes on after the text just put in: searching again from the start would never
    // end when a replacement makes a new occurrence.
    if (oldText.empty()) return;
    // Replacing "a" with "aa" in "a" gives "aa", and the next search, from 2, finds nothing. An
    // empty oldText returns first, as it would match everywhere.
    for (std::size_t p = text.find(oldText); p != WideString::npos; p = text.find(oldText, p + newText.size()))
        text.replace(p, oldText.size(), newText);
}

int TZRLabelInfo::LastDelimiter(const WideString& text, char16_t ch) {
    std::size_t p = text.rfind(ch);
    return p == WideString::npos ? 0 : static_cast<int>(p) + 1;
}

// --- canvas text ------------------------------------------------------------------------------

int TZRLabelInfo::CanvasTextHeight() {
    // "Wp" has both an ascender and a descender, so its height is a full line's.
    return IsNTPlatform() ? Canvas().TextHeight(WideString(u"Wp")) : Canvas().TextHeight(AnsiString("Wp"));
}

int TZRLabelInfo::CanvasTextWidth(const WideString& text) {
    return IsNTPlatform() ? Canvas().TextWidth(text) : Canvas().TextWidth(WideToAnsi(text));
}

void TZRLabelInfo::CanvasTextOut(int x, int y, const WideString& text) {
    if (IsNTPlatform())
        Canvas().TextOut(x, y, text);
    else
        Canvas().TextOut(x, y, WideToAnsi(text));
}

void TZRLabelInfo::SetCanvasFontHeight(int height) { Canvas().Font().SetHeight(FHeightOverride != 0 ? FHeightOverride : height); }

void TZRLabelInfo::VerticalGradient(TColor c1, TColor c2, int y1, int y2, int x1, int x2) {
    // Weights come from y against the whole height, not the y1 to y2 span: with H = 20, y = 5 and
    // red going from 255 to 0, red is 0 + 15 * 255 / 20 = 191.
    const int H = Height();
    TRGB a = SplitColor(c1), b = SplitColor(c2);
    TCanvas& c = Canvas();
    for (int y = y1; y <= y2; ++y) {
        // Each term divided on its own, as the look is defined.
        int r = (y * b.r) / H + ((H - y) * a.r) / H;
        int g = (y * b.g) / H + ((H - y) * a.g) / H;
        int bl = (y * b.b) / H + ((H - y) * a.b) / H;
        c.Pen().SetColor(MakeColor(r, g, bl));
        c.MoveTo(x1, y);
        c.LineTo(x2, y);
    }
}

// --- drawing ----------------------------------------------------------------------------------

void TZRLabelInfo::Paint() {
    // A zero size returns before any painter, so the divisions by the height in VerticalGradient
    // and PaintType1 never see zero.
    if (Width() == 0 || Height() == 0) return;
    switch (FLabelKind) {
        case 0: PaintType0(); break;
        case 1: PaintType1(); break;
        case 2: PaintType2(); break;
        case 3: PaintType3(); break;
        case 4: PaintType4(); break;
        case 5: PaintType5(); break;
        default: break;
    }
}

void TZRLabelInfo::PaintType0() {
    const int W = Width(), H = Height();
    TCanvas& c = Canvas();
    // Fifteen pixels stay free for the light at the left edge, five without it.
    const int margin = FLampOn ? 15 : 5;
    const int n = CountLines(FCaptionText);

    TColor c1 = clWindow, c2 = clInfoBk;
    // Disabled, both gradient ends are mixed 2 : 3 with the button face colour and the text is
    // greyed.
    if (!Enabled()) {
        c1 = BlendColors(clWindow, 2, clBtnFace, 3);
        c2 = BlendColors(clInfoBk, 2, clBtnFace, 3);
    }
    VerticalGradient(c1, c2, 1, H - 2, 1, W - 1);

    c.Font().SetName("Arial");
    SetCanvasFontHeight(-13);
    c.Font().SetStyle({fsBold});
    c.Brush().SetColor(clInfoBk);
    c.Font().SetColor(Enabled() ? clInfoText : clBtnShadow);

    c.Brush().SetStyle(bsClear);
    c.Pen().SetColor(clBtnShadow);
    c.RoundRect(0, 0, W, H, 5, 5);

    // Lowers the size a point at a time until the text fits or the size reaches 4; a text still
    // too wide is drawn anyway.
    auto shrink = [&](const WideString& s) {
        while (CanvasTextWidth(s) > W - margin && c.Font().Size() > 4) c.Font().SetSize(c.Font().Size() - 1);
    };
    if (n >= 2) {
        for (int i = 1; i <= 2; ++i) {
            WideString s = GetLine(FCaptionText, i);
            shrink(s);
            int TH = CanvasTextHeight();
            CanvasTextOut((W - CanvasTextWidth(s)) / 2, (H / 2 - TH) / 2 + (H * (i - 1)) / 2, s);
        }
    } else {
        shrink(FCaptionText);
        CanvasTextOut((W - CanvasTextWidth(FCaptionText)) / 2, (H - CanvasTextHeight()) / 2, FCaptionText);
    }

    if (FLampOn) {
        // A square 4 pixels less than the text height, centred vertically five pixels from the
        // left: TH = 16 gives 12 x 12.
        int q = CanvasTextHeight() - 4;
        c.Brush().SetColor(FLampColor);
        c.Pen().SetColor(clBlack);
        c.Rectangle(5, (H - q) / 2, 5 + q, (H + q) / 2);
    }
}

void TZRLabelInfo::DrawRightLight(int textHeight) {
    const int W = Width(), H = Height();
    const int q = textHeight - 4;
    TCanvas& c = Canvas();
    c.Brush().SetColor(FLampColor);
    c.Pen().SetColor(clBlack);
    c.Rectangle(W - 5 - q, (H - q) / 2, W - 5, (H + q) / 2);
}

void TZRLabelInfo::PaintType1() {
    const int W = Width(), H = Height();
    TCanvas& c = Canvas();
    c.Font().SetName("Arial");
    SetCanvasFontHeight(-12);
    c.Font().SetColor(clInactiveCaptionText);
    c.Font().SetStyle({fsBold});

    // The centre colour on the middle row, nearly half way to the edge colour at the top and bottom.
    const TRGB centre = SplitColor(clInactiveCaption), edge = SplitColor(clGradientInactiveCaption);
    for (int y = 1; y <= H - 1; ++y) {
        // H / 2 is an integer: with H = 20, row 10 gets t = 0 and row 1 gets t = 0.45.
        const float t = std::fabs(static_cast<float>(H / 2 - y) / static_cast<float>(H));
        const auto mix = [t](int k1, int k2) {
            return static_cast<int>((1.0f - t) * static_cast<float>(k1) + t * static_cast<float>(k2));
        };
        c.Pen().SetColor(MakeColor(mix(centre.r, edge.r), mix(centre.g, edge.g), mix(centre.b, edge.b)));
        c.MoveTo(1, y);
        c.LineTo(W - 1, y);
    }
    c.Pen().SetColor(clInactiveBorder);
    c.Polyline({{0, 0}, {W - 1, 0}, {W - 1, H - 1}, {0, H - 1}, {0, 0}});

    c.Brush().SetStyle(bsClear);
    WideString s = FCaptionText;
    // Line breaks become spaces; the text is neither shrunk nor kept clear of the light.
    Replace(s, u"\r\n", u" ");
    const int TH = CanvasTextHeight();
    CanvasTextOut(7, (H - TH) / 2, s);
    if (FLampOn) DrawRightLight(TH);
}

void TZRLabelInfo::PaintType2() {
    const int W = Width(), H = Height();
    TCanvas& c = Canvas();
    c.Font().SetColor(clCaptionText);
    c.Font().SetName("Arial");
    SetCanvasFontHeight(-13);

    // A flat grey caption colour would make a dull bar: a blue-grey to white one instead.
    TColor c1 = clActiveCaption, c2 = clGradientActiveCaption;
    if (ColorToRGB(clActiveCaption) == 0xC0C0C0) {
        c1 = MakeTColor(0xBFA6AA);
        c2 = clWhite;
    }
    VerticalGradient(c1, c2, 2, H - 2, 2, W - 2);

    c.Brush().SetStyle(bsClear);
    c.Font().SetStyle({fsBold});
    // An outer frame of one part black to five of the control colour, then an inner black one.
    c.Pen().SetColor(BlendColors(clBlack, 1, Color(), 5));
    c.RoundRect(0, 0, W, H, 9, 9);
    c.Pen().SetColor(clBlack);
    c.RoundRect(1, 1, W - 1, H - 1, 5, 5);

    WideString s = FCaptionText;
    Replace(s, u"\r\n", u" ");
    const int TH = CanvasTextHeight();
    CanvasTextOut(7, (H - TH) / 2 - 1, s);
    if (FLampOn) DrawRightLight(TH);
}

void TZRLabelInfo::PaintType3() {
    const int W = Width(), H = Height();
    TCanvas& c = Canvas();
    // Look 0's box without the disabled colours, the shrinking or the light; the caption wraps
    // instead.
    VerticalGradient(clWindow, clInfoBk, 1, H - 2, 1, W - 1);
    c.Font().SetName("Arial");
    SetCanvasFontHeight(-13);
    c.Font().SetStyle({fsBold});
    c.Brush().SetColor(clInfoBk);
    c.Font().SetColor(clInfoText);
    c.Brush().SetStyle(bsClear);
    c.Pen().SetColor(clBtnShadow);
    c.RoundRect(0, 0, W, H, 5, 5);
    DrawWrapped(6, 3, W - 10);
}

void TZRLabelInfo::PaintType4() {
    const int W = Width(), H = Height();
    TCanvas& c = Canvas();
    c.Font().SetName("Arial");
    SetCanvasFontHeight(-9);
    c.Font().SetStyle({});
    c.Font().SetColor(BlendColors(clInfoText, 3, clInfoBk, 1));

    const TColor shadow = BlendColors(clBtnShadow, 1, Color(), 1);
    c.Brush().SetColor(shadow);
    c.Pen().SetColor(shadow);
    c.RoundRect(2, 0, W, H - 2, 10, 4);
    c.Brush().SetColor(clInfoBk);
    c.Pen().SetColor(BlendColors(clBtnShadow, 2, Color(), 3));
    c.RoundRect(1, 1, W - 1, H - 1, 10, 4);

    c.Brush().SetStyle(bsClear);
    DrawWrapped(6, 3, W - 10);
}

// Each line is the longest run of the remaining text, cut before one of its spaces, that fits the
// width; a first word wider than that stands alone and runs out at the right. The canvas measures
// a text as the sum of its characters' advances, so a run's width is the sum of its words' and
// spaces' widths: every word is measured once, never the whole remaining text again for each cut.
void TZRLabelInfo::DrawWrapped(int x, int y, int width) {
    // Line breaks become spaces; a caption without any is read where it is.
    WideString replaced;
    std::u16string_view text = FCaptionText;
    if (FCaptionText.find(u"\r\n") != WideString::npos) {
        replaced = FCaptionText;
        Replace(replaced, u"\r\n", u" ");
        text = replaced;
    }
    const int TH = CanvasTextHeight();
    // Words are measured where they stand, by the font CanvasTextWidth measures with.
    const TFontInstance& face = Canvas().Font().Instance();
    const bool wide = IsNTPlatform();
    const auto measure = [&face, wide](std::u16string_view s) {
        // Off NT, words are measured after a narrow round trip, so a character the narrow code
        // page lacks is measured as what CanvasTextOut draws.
        return wide ? face.TextWidth(s) : face.TextWidth(AnsiToWide(WideToAnsi(s)));
    };
    const int spaceWidth = measure(u" ");
    // Lines from here down are clipped away whole: cut, but not drawn.
    const int bottom = Canvas().ClipRect().Bottom;
    constexpr auto npos = WideString::npos;

    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t start = text.find_first_not_of(u' ', pos);
        if (start == npos) break;  // only spaces were left: an empty line, and the end

        std::size_t end = npos;  // the line is [start, end)
        int lineWidth = 0;
        // Adds words while they fit: with width 100, a space of 5 and "alpha beta gamma" at 40, 35
        // and 45, the sums run 40, 80, 130, so the line ends after "beta".
        for (std::size_t from = start;;) {
            const std::size_t space = text.find(u' ', from);
            const std::size_t to = space == npos ? text.size() : space;
            lineWidth += measure(text.substr(from, to - from));
            if (lineWidth > width) break;
            end = to;
            if (space == npos) break;
            lineWidth += spaceWidth;
            from = space + 1;
        }
        // No word fitted: the first word alone is the line, up to the next space or the end.
        if (end == npos) end = std::min(text.find(u' ', start), text.size());

        if (y < bottom) CanvasTextOut(x, y, WideString(text.substr(start, end - start)));
        // After the last word, end is the text's size, so pos passes it and the loop ends.
        y += TH;
        pos = end + 1;  // past the space the line was cut at
    }
}

// Callers pass a non-empty item. A badge and then a marker come off the end: "14g°" gives badge 1,
// the green look and the text "14".
void TZRLabelInfo::DrawTile(int x, int top, AnsiString item) {
    TCanvas& c = Canvas();
    int badge = 0;
    if (item.back() == kDegreeSign) {
        badge = 1;
        item.pop_back();
    } else if (item.back() == '^') {
        badge = 2;
        item.pop_back();
    }
    if (item.empty()) return;  // a badge alone leaves the slot empty

    TTileLook look = kPlainTile;
    for (const TTileLook& marked : kMarkedTiles)
        if (item.back() == marked.marker) {
            look = marked;
            item.pop_back();
            break;
        }

    c.Brush().SetColor(look.fill);
    c.Pen().SetColor(look.border);
    c.RoundRect(x, top, x + kTileWidth, top + kTileHeight, 5, 5);
    // Black-bordered tiles, plain or r, g, b, get a right edge and a bottom edge with a bevelled
    // corner.
    if (look.border == clBlack) {
        c.MoveTo(x + 30, top + 3);
        c.LineTo(x + 30, top + 26);
        c.MoveTo(x + 3, top + 28);
        c.LineTo(x + 27, top + 28);
        c.LineTo(x + 30, top + 25);
    }
    // The board is narrow text: the brush, still the fill, backs it.
    c.TextOut(x + (kTileWidth - c.TextWidth(item)) / 2, top + (kTileHeight - c.TextHeight(AnsiString("Wp"))) / 2, item);

    if (badge != 0) {
        // The tile font height is saved for after the small badge text; the black text and solid
        // brush that the next tile expects are restored too.
        const int tileHeight = c.Font().Height();
        c.Pen().SetColor(clBlack);
        c.Brush().SetColor(clBlack);
        c.Font().SetColor(clWhite);
        SetCanvasFontHeight(-8);
        // Badge 1 at the top left, badge 2 at the top right.
        if (badge == 1)
            c.Rectangle(x + 1, top + 1, x + 14, top + 8);
        else
            c.Rectangle(x + 16, top + 1, x + 29, top + 8);
        c.Brush().SetStyle(bsClear);
        if (badge == 1)
            c.TextOut(x + 5, top - 1, AnsiString("1"));
        else
            c.TextOut(x + 21, top - 1, AnsiString("2"));
        c.Font().SetHeight(tileHeight);
        c.Font().SetColor(clBlack);
        c.Brush().SetStyle(bsSolid);
    }
    if (look.cross) {
        c.Pen().SetColor(clWhite);
        c.Pen().SetWidth(2);
        c.MoveTo(x + 4, top + 4);
        c.LineTo(x + 26, top + 24);
        c.MoveTo(x + 26, top + 4);
        c.LineTo(x + 4, top + 24);
        c.Pen().SetWidth(1);
    }
}

void TZRLabelInfo::PaintType5() {
    const int W = Width(), H = Height();
    if (W <= 0 || H <= 0) return;
    TCanvas& c = Canvas();
    c.Pen().SetColor(FLampColor);
    c.Brush().SetColor(FLampColor);
    c.Rectangle(0, 0, W, H);
    c.Pen().SetColor(clBlack);
    c.Brush().SetColor(clWhite);
    c.Font().SetName("Arial");
    SetCanvasFontHeight(-14);
    c.Font().SetStyle({fsBold});
    c.Font().SetColor(clBlack);

    const AnsiString text = WideToAnsi(FCaptionText);
    const int columns = BoardColumns(W);
    std::size_t pos = 0;
    for (int n = 1;; ++n) {
        // Slot n is at column (n - 1) % columns, row (n - 1) / columns: at width 100, n = 4 starts
        // row 2 at x = 2, top = 32.
        const int x = (n - 1) % columns * kSlotWidth + 2;
        const int top = (n - 1) / columns * kSlotHeight + 2;
        if (top > H) break;
        const std::size_t bar = text.find('|', pos);
        if (bar == AnsiString::npos) break;  // an item without its "|" is not shown
        const std::size_t from = pos;
        pos = bar + 1;
        if (bar > from) DrawTile(x, top, text.substr(from, bar - from));
    }
}

int TZRLabelInfo::GetNumByPosForType5(TPoint point) const {
    // Works back from a point to its slot, that slot's item and the item's leading digits.
    const int columns = BoardColumns(Width());
    if (point.X < 0 || point.Y < 0) return 0;
    const int column = point.X / kSlotWidth, row = point.Y / kSlotHeight;
    if (Height() < row * kSlotHeight + 2) return 0;  // below the last row the board draws
    const int dx = point.X - column * kSlotWidth, dy = point.Y - row * kSlotHeight;
    // Strictly inside the tile, two pixels in from its edges.
    if (column >= columns || dx <= 4 || dx >= 30 || dy <= 4 || dy >= 28) return 0;
    // 64 bits keep row * columns from overflowing before the kMaxSlot check.
    const std::int64_t slot = std::int64_t{row} * columns + column + 1;
    if (slot > kMaxSlot) return 0;

    // The slot's item, which must be closed by its "|" as it is to be drawn.
    const AnsiString text = WideToAnsi(FCaptionText);
    std::size_t from = 0;
    for (std::int64_t i = 1; i < slot; ++i) {
        const std::size_t bar = text.find('|', from);
        if (bar == AnsiString::npos) return 0;
        from = bar + 1;
    }
    const std::size_t bar = text.find('|', from);
    if (bar == AnsiString::npos) return 0;

    std::int64_t value = 0;
    // Leading digits only: "13r" gives 13, an item starting with a letter gives 0; a value past
    // the int range gives 0.
    for (std::size_t i = from; i < bar && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > std::numeric_limits<int>::max()) return 0;
    }
    return static_cast<int>(value);
}

namespace Zrlabelinfo {
void Register() { RegisterComponents("Korvane", {&TZRLabelInfo::StaticClass()}); }
}

}  // namespace korvane
