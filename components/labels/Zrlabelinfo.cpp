#include "components/labels/Zrlabelinfo.h"

#include "framework/core/strings.h"
#include "framework/platform/system.h"

namespace korvane {

namespace {

struct TRGB {
    int r, g, b;
};

TRGB SplitColor(TColor c) {
    std::uint32_t v = ColorToRGB(c);
    return {static_cast<int>(GetRValue(v)), static_cast<int>(GetGValue(v)), static_cast<int>(GetBValue(v))};
}

TColor MakeColor(int r, int g, int b) { return MakeTColor(static_cast<std::uint32_t>(r + g * 256 + b * 65536)); }

TColor BlendColors(TColor c1, int w1, TColor c2, int w2) {
    TRGB a = SplitColor(c1), b = SplitColor(c2);
    int w = w1 + w2;
    return MakeColor((a.r * w1 + b.r * w2) / w, (a.g * w1 + b.g * w2) / w, (a.b * w1 + b.b * w2) / w);
}

bool IsNTPlatform() { return Win32Platform() == VER_PLATFORM_WIN32_NT; }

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

TZRLabelInfo::~TZRLabelInfo() = default;

void TZRLabelInfo::SetCaption(const WideString& value) {
    if (value == FCaptionText) return;
    FCaptionText = value;
    Invalidate();
}

void TZRLabelInfo::SetLabelType(int value) {
    if (value == FLabelKind) return;
    FLabelKind = value;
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
    if (text.empty()) return 0;
    int n = 1;
    for (std::size_t p = text.find(u"\r\n"); p != WideString::npos; p = text.find(u"\r\n", p + 2)) ++n;
    return n;
}

WideString TZRLabelInfo::GetLine(const WideString& text, int n) {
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
    if (n <= 0) return {};
    return text.substr(0, static_cast<std::size_t>(n));
}

void TZRLabelInfo::Replace(WideString& text, const WideString& oldText, const WideString& newText) {
    // Each search goes on after the text just put in: searching again from the start would never
    // end when a replacement makes a new occurrence.
    if (oldText.empty()) return;
    for (std::size_t p = text.find(oldText); p != WideString::npos; p = text.find(oldText, p + newText.size()))
        text.replace(p, oldText.size(), newText);
}

int TZRLabelInfo::LastDelimiter(const WideString& text, char16_t ch) {
    std::size_t p = text.rfind(ch);
    return p == WideString::npos ? 0 : static_cast<int>(p) + 1;
}

// --- canvas text ------------------------------------------------------------------------------

int TZRLabelInfo::CanvasTextHeight() {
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
    const int margin = FLampOn ? 15 : 5;
    const int n = CountLines(FCaptionText);

    TColor c1 = clWindow, c2 = clInfoBk;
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
        int q = CanvasTextHeight() - 4;
        c.Brush().SetColor(FLampColor);
        c.Pen().SetColor(clBlack);
        c.Rectangle(5, (H - q) / 2, 5 + q, (H + q) / 2);
    }
}

namespace Zrlabelinfo {
void Register() { RegisterComponents("Korvane", {&TZRLabelInfo::StaticClass()}); }
}

}  // namespace korvane
