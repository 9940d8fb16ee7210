/*
 * Turns PNG data into a picture, shows it, and draws bevelled panels and a block-style progress
 * bar. TPicture keeps two forms of one image, the encoded bytes form files store and the decoded
 * bitmap, and updates both together before firing OnChange. TImage owns one picture and repaints
 * on that event. TCustomPanel draws its outer bevel, its border gap and its inner bevel, in that
 * order, narrowing one rectangle, then places the caption. TProgressBar keeps Min ≤ Position ≤ Max
 * through its setters, and Paint scales Position into the sunken edge.
 */
#include "framework/widgets/extctrls.h"

#include <algorithm>

#include "framework/widgets/style.h"

namespace korvane {

// =============================================================================================
// TPicture, TImage

DEFINE_CLASS(TPicture, TPersistent, b.Property("Data", &TPicture::Data, &TPicture::SetData))

void TPicture::SetData(const TBytes& png) {
    // Decoding into a local first means that if DecodePng throws, FData and FBitmap keep their old
    // contents and OnChange does not fire.
    TBitmap decoded;
    if (!png.empty()) decoded = DecodePng(png.data(), png.size());
    FData = png;
    FBitmap = std::move(decoded);
    if (OnChange) OnChange();
}

void TPicture::SetBitmap(const TBitmap& bitmap) {
    FBitmap = bitmap;
    // An empty bitmap stores empty bytes rather than encoding a PNG, matching SetData, which
    // decodes nothing for empty data.
    FData = bitmap.Empty() ? TBytes() : EncodePng(bitmap);
    if (OnChange) OnChange();
}

void TPicture::LoadFromFile(const std::string& path) {
    TBitmap b;
    b.LoadFromFile(path);
    SetBitmap(b);
}

void TPicture::Assign(const TPersistent& source) {
    // Another picture's bytes and bitmap are copied as they are, with no second decode. Any other
    // source goes to the base class.
    if (auto* p = dynamic_cast<const TPicture*>(&source)) {
        FData = p->FData;
        FBitmap = p->FBitmap;
        if (OnChange) OnChange();
        return;
    }
    TPersistent::Assign(source);
}

DEFINE_CLASS(TImage, TGraphicControl,
    b.Publish({"Align", "Anchors", "Cursor", "Enabled", "Hint", "ShowHint", "Visible", "OnClick", "OnDblClick",
               "OnMouseDown", "OnMouseMove", "OnMouseUp"});
    b.Object("Picture", [](const TImage& i) { return const_cast<TPicture*>(&i.Picture()); }))

TImage::TImage(TComponent* owner) : TGraphicControl(owner), FPicture(std::make_unique<TPicture>()) {
    SetBounds(0, 0, 105, 105);
    // The picture is owned through FPicture, so the handler capturing this cannot outlive the
    // image.
    FPicture->OnChange = [this] { Invalidate(); };
}

void TImage::Paint() {
    if (!FPicture->Empty()) Canvas().Draw(0, 0, FPicture->Bitmap());
}

// =============================================================================================
// TCustomPanel

DEFINE_CLASS(TCustomPanel, TCustomControl,
    b.Protected()
     .Property("BevelInner", &TCustomPanel::BevelInner, &TCustomPanel::SetBevelInner, bvNone)
     .Property("BevelOuter", &TCustomPanel::BevelOuter, &TCustomPanel::SetBevelOuter, bvRaised)
     .Property("BevelWidth", &TCustomPanel::BevelWidth, &TCustomPanel::SetBevelWidth, 1).Maximum(kMaxWindowSize)
     .Property("BorderWidth", &TCustomPanel::BorderWidth, &TCustomPanel::SetBorderWidth, 0).Maximum(kMaxWindowSize)
     .Property("Caption", &TCustomPanel::Caption, &TCustomPanel::SetCaption)
     .Property("Alignment", &TCustomPanel::Alignment, &TCustomPanel::SetAlignment, taCenter))

TCustomPanel::TCustomPanel(TComponent* owner) : TCustomControl(owner) {
    SetBounds(0, 0, 185, 41);
    SetColor(clBtnFace);
}

void TCustomPanel::SetBevelInner(TBevelCut b) {
    FBevelInner = b;
    Invalidate();
}
void TCustomPanel::SetBevelOuter(TBevelCut b) {
    FBevelOuter = b;
    Invalidate();
}
void TCustomPanel::SetBevelWidth(int w) {
    FBevelWidth = std::clamp(w, 1, kMaxWindowSize);
    Invalidate();
}
void TCustomPanel::SetBorderWidth(int w) {
    FBorderWidth = std::clamp(w, 0, kMaxWindowSize);
    Invalidate();
}
void TCustomPanel::SetCaption(const WideString& c) {
    if (c == FCaption) return;
    FCaption = c;
    AccNotify(TAccEventKind::NameChanged, this);
    Invalidate();
}
void TCustomPanel::SetAlignment(TAlignment a) {
    FAlignment = a;
    Invalidate();
}

void TCustomPanel::Paint() {
    TCanvas& c = Canvas();
    const TStyle& style = CurrentStyle();
    TRect r = ClientRect();
    auto bevel = [&](TBevelCut cut) {
        if (cut == bvNone) return;
        // A panel bevel is single lines, BevelWidth of them.
        for (int i = 0; i < FBevelWidth; ++i) {
            if (cut == bvSpace) r = {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
            else r = style.DrawEdge(c, r, cut == bvRaised ? edRaisedInner : edSunkenOuter);
        }
    };
    bevel(FBevelOuter);
    // BorderWidth is the gap between the two bevels, so it is applied between the outer and inner
    // calls.
    r = r.Inflate(-FBorderWidth, -FBorderWidth);
    bevel(FBevelInner);
    if (FCaption.empty()) return;
    // A centred caption centres on the whole panel; a side one keeps four pixels from the bevels
    // (with two, a glyph's overhang left a single pixel at the right).
    const TRect text = FAlignment == taCenter ? ClientRect() : TRect{r.Left + 4, 0, r.Right - 4, Height()};
    style.DrawAlignedText(c, text, FCaption, {FAlignment, tlCenter}, true);
}

DEFINE_CLASS(TPanel, TCustomPanel,
    b.Publish({"Align", "Alignment", "Anchors", "BevelInner", "BevelOuter", "BevelWidth", "BorderWidth", "Caption",
               "Color", "Constraints", "Cursor", "DoubleBuffered", "Enabled", "Font", "HelpContext", "HelpKeyword",
               "HelpType", "Hint", "ParentColor", "ParentFont", "ShowHint", "TabOrder", "TabStop", "Visible",
               "OnClick", "OnDblClick", "OnEnter", "OnExit", "OnMouseDown", "OnMouseMove", "OnMouseUp", "OnResize"});
    b.Property("Color", &TControl::Color, &TControl::SetColor, clBtnFace)
     .Stored([](const TPanel& p) { return !p.ParentColor(); }))

TPanel::TPanel(TComponent* owner) : TCustomPanel(owner) {}

// =============================================================================================
// TProgressBar

DEFINE_CLASS(TProgressBar, TWinControl,
    b.Publish({"Align", "Anchors", "Enabled", "Hint", "ShowHint", "TabOrder", "TabStop", "Visible"});
    b.Property("Min", &TProgressBar::Min, &TProgressBar::SetMin, 0)
     .Property("Max", &TProgressBar::Max, &TProgressBar::SetMax, 100)
     .Property("Position", &TProgressBar::Position, &TProgressBar::SetPosition, 0)
     .Property("Step", &TProgressBar::Step, &TProgressBar::SetStep, 10))

TProgressBar::TProgressBar(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 150, 16);
    SetColor(clBtnFace);
}

void TProgressBar::SetMin(int v) {
    if (v == FMin) return;
    FMin = v;
    // Max is pulled up to meet a larger Min. For example, with Min 0, Max 100 and Position 50,
    // SetMin(150) gives Max 150 and Position 150.
    if (FMax < FMin) FMax = FMin;
    FPosition = std::clamp(FPosition, FMin, FMax);
    Invalidate();
}

void TProgressBar::SetMax(int v) {
    if (v == FMax) return;
    FMax = v;
    // Likewise Min drops to a smaller Max, so Min ≤ Max and Min ≤ Position ≤ Max hold after either
    // setter.
    if (FMin > FMax) FMin = FMax;
    FPosition = std::clamp(FPosition, FMin, FMax);
    Invalidate();
}

void TProgressBar::SetPosition(int v) {
    v = std::clamp(v, FMin, FMax);
    // Clamping comes before the comparison, so a value outside the range that clamps to the
    // current position neither repaints nor notifies.
    if (v == FPosition) return;
    FPosition = v;
    Invalidate();
    AccNotify(TAccEventKind::ValueChanged, this);
}

bool TProgressBar::AccValue(TAccValue& value) const {
    value = {double(FPosition), double(FMin), double(FMax), double(FStep)};
    return true;
}

WideString TCustomPanel::AccName() const {
    // An empty caption falls back to the inherited name. Otherwise the caption is given without
    // its accelerator characters.
    return FCaption.empty() ? TCustomControl::AccName() : StripAccelChars(FCaption);
}

void TProgressBar::Paint() {
    TCanvas& c = PaintCanvas();
    const TRect inner = CurrentStyle().DrawEdge(c, ClientRect(), edSunkenOuter);
    // The setters keep Min ≤ Max, so this return covers Min equal to Max: nothing is filled, and
    // the division below never sees zero.
    if (inner.IsEmpty() || FMax <= FMin) return;
    // Min and Max may lie anywhere in int's range: their difference needs 64 bits.
    const int filled = static_cast<int>(std::int64_t{inner.Width()} * (std::int64_t{FPosition} - FMin) /
                                        (std::int64_t{FMax} - FMin));
    // Blocks of two thirds of the height, two pixels apart, as the classic bar draws them.
    int block = std::max(2, (inner.Height() - 2) * 2 / 3);
    c.Brush().SetColor(clHighlight);
    // Example: an inner width of 100, Min 0, Max 200 and Position 50 give filled 25. A height of
    // 12 gives block (10·2/3) = 6. Blocks then start at Left+1, Left+9 and Left+17, and the last
    // runs to Left+23.
    for (int x = inner.Left + 1; x < inner.Left + filled; x += block + 2) {
        TRect b{x, inner.Top + 1, std::min(x + block, inner.Right - 1), inner.Bottom - 1};
        c.FillRect(b);
    }
}

namespace extctrls {
// Until this runs, form files cannot create these three classes by name.
void Register() { RegisterClasses({&TImage::StaticClass(), &TPanel::StaticClass(), &TProgressBar::StaticClass()}); }
}  // namespace extctrls

}  // namespace korvane
