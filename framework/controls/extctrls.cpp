/*
 * Implements a PNG-backed picture, an image control that draws it, a bevelled panel and a
 * block-style progress bar, each registered with the published-property system through
 * DEFINE_CLASS. TPicture keeps its encoded bytes and its decoded bitmap in step: whichever side a
 * setter receives, it derives the other and then fires OnChange. TImage sets that OnChange to its
 * own Invalidate, so a picture change leads to a repaint. The panel and progress bar setters store
 * a value, clamp it where needed, and invalidate, and their Paint methods read the stored values
 * back.
 */
#include "framework/controls/extctrls.h"

#include <algorithm>

#include "framework/controls/stdctrls.h"

// =============================================================================================
// TPicture, TImage

DEFINE_CLASS(TPicture, TPersistent, b.Property("Data", &TPicture::Data, &TPicture::SetData))

void TPicture::SetData(const TBytes& png) {
    // Decoding into a local first means a throw from DecodePng leaves data_ and bitmap_ as they
    // were; empty bytes skip decoding and leave decoded default-constructed.
    TBitmap decoded;
    if (!png.empty()) decoded = DecodePng(png.data(), png.size());
    data_ = png;
    // Both members are replaced only after decoding succeeded, so bytes and bitmap change
    // together.
    bitmap_ = std::move(decoded);
    if (OnChange) OnChange();
}

void TPicture::SetBitmap(const TBitmap& bitmap) {
    bitmap_ = bitmap;
    // An empty bitmap stores no bytes rather than encoding an empty image, the mirror of SetData,
    // where empty bytes give an empty bitmap.
    data_ = bitmap.Empty() ? TBytes() : EncodePng(bitmap);
    if (OnChange) OnChange();
}

// Goes through SetBitmap, so the stored bytes come from EncodePng of the loaded bitmap, not from
// the file's own bytes.
void TPicture::LoadFromFile(const std::string& path) {
    TBitmap b;
    b.LoadFromFile(path);
    SetBitmap(b);
}

// A picture source has both members already in step, so they are copied directly without decoding
// or encoding; any other source falls to the base class.
void TPicture::Assign(const TPersistent& source) {
    if (auto* p = dynamic_cast<const TPicture*>(&source)) {
        data_ = p->data_;
        bitmap_ = p->bitmap_;
        if (OnChange) OnChange();
        return;
    }
    TPersistent::Assign(source);
}

DEFINE_CLASS(TImage, TGraphicControl,
    b.Publish({"Align", "Anchors", "Cursor", "Enabled", "Hint", "ShowHint", "Visible", "OnClick", "OnDblClick",
               "OnMouseDown", "OnMouseMove", "OnMouseUp"});
    b.Object("Picture", [](const TImage& i) { return const_cast<TPicture*>(&i.Picture()); }))

TImage::TImage(TComponent* owner) : TGraphicControl(owner), picture_(std::make_unique<TPicture>()) {
    SetBounds(0, 0, 105, 105);
    // The lambda captures this; the image owns the picture through picture_, which ties their
    // lifetimes.
    picture_->OnChange = [this] { Invalidate(); };
}

void TImage::Paint() {
    // Draws unscaled at the origin; an empty picture draws nothing.
    if (!picture_->Empty()) Canvas().Draw(0, 0, picture_->Bitmap());
}

// =============================================================================================
// TCustomPanel

DEFINE_CLASS(TCustomPanel, TCustomControl,
    b.Protected()
     .Property("BevelInner", &TCustomPanel::BevelInner, &TCustomPanel::SetBevelInner, bvNone)
     .Property("BevelOuter", &TCustomPanel::BevelOuter, &TCustomPanel::SetBevelOuter, bvRaised)
     .Property("BevelWidth", &TCustomPanel::BevelWidth, &TCustomPanel::SetBevelWidth, 1)
     .Property("BorderWidth", &TCustomPanel::BorderWidth, &TCustomPanel::SetBorderWidth, 0)
     .Property("Caption", &TCustomPanel::Caption, &TCustomPanel::SetCaption)
     .Property("Alignment", &TCustomPanel::Alignment, &TCustomPanel::SetAlignment, taCenter))

TCustomPanel::TCustomPanel(TComponent* owner) : TCustomControl(owner) {
    SetBounds(0, 0, 185, 41);
    SetColor(clBtnFace);
}

void TCustomPanel::SetBevelInner(TBevelCut b) {
    bevelInner_ = b;
    Invalidate();
}
void TCustomPanel::SetBevelOuter(TBevelCut b) {
    bevelOuter_ = b;
    Invalidate();
}
void TCustomPanel::SetBevelWidth(int w) {
    // Zero or negative widths become 1, so each non-none bevel draws at least one ring.
    bevelWidth_ = std::max(w, 1);
    Invalidate();
}
void TCustomPanel::SetBorderWidth(int w) {
    // Negative widths become 0, so the border can only shrink the content rectangle, never grow
    // it.
    borderWidth_ = std::max(w, 0);
    Invalidate();
}
void TCustomPanel::SetCaption(const WideString& c) {
    // Setting the same text returns early and causes no repaint.
    if (c == caption_) return;
    caption_ = c;
    Invalidate();
}
void TCustomPanel::SetAlignment(TAlignment a) {
    alignment_ = a;
    Invalidate();
}

void TCustomPanel::Paint() {
    TCanvas& c = Canvas();
    TRect r = ClientRect();
    // Each call draws bevelWidth_ rings and shrinks r inward by one pixel per ring, so what
    // follows starts inside it; bvSpace draws nothing but still shrinks r.
    auto bevel = [&](TBevelCut cut) {
        if (cut == bvNone) return;
        for (int i = 0; i < bevelWidth_; ++i) {
            if (cut == bvRaised) DrawEdge3D(c, r, clBtnHighlight, clBtnShadow);
            if (cut == bvLowered) DrawEdge3D(c, r, clBtnShadow, clBtnHighlight);
            r = {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
        }
    };
    bevel(bevelOuter_);
    // The border is blank space between the outer and inner bevels. Example: a 185 by 41 client
    // with one raised ring and BorderWidth 2 leaves r at {3, 3, 182, 38} before the inner bevel.
    r = {r.Left + borderWidth_, r.Top + borderWidth_, r.Right - borderWidth_, r.Bottom - borderWidth_};
    bevel(bevelInner_);
    if (caption_.empty()) return;
    // A clear brush draws the text over the background without a filled box behind it.
    c.Brush().SetStyle(bsClear);
    int w = c.TextWidth(caption_);
    // Left and right alignment use the shrunk r with a 2-pixel margin; centred uses the full
    // control width, ignoring bevels. Example: width 185 and text 41 wide give x = 72.
    int x = alignment_ == taLeftJustify ? r.Left + 2 : alignment_ == taRightJustify ? r.Right - 2 - w : (Width() - w) / 2;
    // Vertical centring also uses the full control height, not r.
    c.TextOut(x, (Height() - c.TextHeight(caption_)) / 2, caption_);
}

DEFINE_CLASS(TPanel, TCustomPanel,
    b.Publish({"Align", "Alignment", "Anchors", "BevelInner", "BevelOuter", "BevelWidth", "BorderWidth", "Caption",
               "Color", "Cursor", "DoubleBuffered", "Enabled", "Font", "Hint", "ParentColor", "ParentFont",
               "ShowHint", "TabOrder", "TabStop", "Visible", "OnClick", "OnDblClick", "OnEnter", "OnExit",
               "OnMouseDown", "OnMouseMove", "OnMouseUp", "OnResize"});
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
    if (v == min_) return;
    min_ = v;
    // Raising Min past Max drags Max up with it and Position is clamped again, so min_ <=
    // position_ <= max_ holds after the setter. Example: 0..100 at position 50, SetMin(120) leaves
    // Min, Max and Position all 120.
    if (max_ < min_) max_ = min_;
    position_ = std::clamp(position_, min_, max_);
    Invalidate();
}

void TProgressBar::SetMax(int v) {
    if (v == max_) return;
    max_ = v;
    // Example: 0..100 at position 50, SetMax(-5) makes Min -5 too and Position -5.
    if (min_ > max_) min_ = max_;
    position_ = std::clamp(position_, min_, max_);
    Invalidate();
}

void TProgressBar::SetPosition(int v) {
    // The value is clamped before the equality test, so an out-of-range value that clamps to the
    // current position does nothing.
    v = std::clamp(v, min_, max_);
    if (v == position_) return;
    position_ = v;
    Invalidate();
}

void TProgressBar::Paint() {
    TCanvas& c = ControlCanvas();
    DrawEdge3D(c, ClientRect(), clBtnShadow, clBtnHighlight);
    TRect inner{1, 1, Width() - 1, Height() - 1};
    // With Min equal to Max the fill is skipped, which keeps the division below away from zero.
    if (inner.IsEmpty() || max_ <= min_) return;
    // The product is taken in long long so width times range cannot overflow int. Example: inner
    // width 148 and position 50 of 0..100 give filled 74.
    int filled = static_cast<int>(static_cast<long long>(inner.Width()) * (position_ - min_) / (max_ - min_));
    // Blocks of two thirds of the height, two pixels apart, as the classic bar draws them.
    int block = std::max(2, (inner.Height() - 2) * 2 / 3);
    c.Brush().SetColor(clHighlight);
    // Blocks start one pixel inside the frame and advance by block plus the 2-pixel gap while x
    // stays under Left + filled; the last block is cut at inner.Right - 1. Example: height 16
    // gives inner height 14 and block (14 - 2) * 2 / 3 = 8, so blocks start at x = 2, 12, 22.
    for (int x = inner.Left + 1; x < inner.Left + filled; x += block + 2) {
        TRect b{x, inner.Top + 1, std::min(x + block, inner.Right - 1), inner.Bottom - 1};
        c.FillRect(b);
    }
}
