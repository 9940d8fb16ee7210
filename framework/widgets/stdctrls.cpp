#include "framework/widgets/stdctrls.h"

#include <algorithm>

#include "framework/controls/forms.h"
#include "framework/core/strings.h"

namespace korvane {

void DrawEdge3D(TCanvas& canvas, TRect r, TColor topLeft, TColor bottomRight) {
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

namespace {

// Disabled text: an etched look, light offset by one pixel under the shadow colour.
void TextOutState(TCanvas& canvas, int x, int y, const WideString& text, bool enabled) {
    if (enabled) {
        canvas.TextOut(x, y, text);
        return;
    }
    TColor saved = canvas.Font().Color();
    canvas.Font().SetColor(clBtnHighlight);
    canvas.TextOut(x + 1, y + 1, text);
    canvas.Font().SetColor(clBtnShadow);
    canvas.TextOut(x, y, text);
    canvas.Font().SetColor(saved);
}

int AlignedX(TAlignment a, const TRect& r, int textWidth) {
    switch (a) {
        case taRightJustify: return r.Right - textWidth;
        case taCenter: return r.Left + (r.Width() - textWidth) / 2;
        default: return r.Left;
    }
}

}  // namespace

// =============================================================================================
// TCustomLabel

DEFINE_CLASS(TCustomLabel, TGraphicControl,
    b.Protected()
     .Property("Caption", &TCustomLabel::Caption, &TCustomLabel::SetCaption)
     .Property("Alignment", &TCustomLabel::Alignment, &TCustomLabel::SetAlignment, taLeftJustify)
     .Property("Layout", &TCustomLabel::Layout, &TCustomLabel::SetLayout, tlTop)
     .Property("AutoSize", &TCustomLabel::AutoSize, &TCustomLabel::SetAutoSize, true)
     .Property("WordWrap", &TCustomLabel::WordWrap, &TCustomLabel::SetWordWrap, false)
     .Property("Transparent", &TCustomLabel::Transparent, &TCustomLabel::SetTransparent, false)
     .Property("ShowAccelChar", &TCustomLabel::ShowAccelChar, &TCustomLabel::SetShowAccelChar, true))

TCustomLabel::TCustomLabel(TComponent* owner) : TGraphicControl(owner) {
    SetBounds(0, 0, 65, 13);
}

void TCustomLabel::SetCaption(const WideString& caption) {
    if (caption == FCaption) return;
    FCaption = caption;
    AdjustBounds();
    Invalidate();
}

void TCustomLabel::SetAlignment(TAlignment a) {
    if (a == FAlignment) return;
    FAlignment = a;
    Invalidate();
}

void TCustomLabel::SetLayout(TTextLayout l) {
    if (l == FLayout) return;
    FLayout = l;
    Invalidate();
}

void TCustomLabel::SetAutoSize(bool v) {
    if (v == FAutoSize) return;
    FAutoSize = v;
    AdjustBounds();
}

void TCustomLabel::SetWordWrap(bool v) {
    if (v == FWordWrap) return;
    FWordWrap = v;
    AdjustBounds();
    Invalidate();
}

void TCustomLabel::SetTransparent(bool v) {
    if (v == FTransparent) return;
    FTransparent = v;
    Invalidate();
}

void TCustomLabel::SetShowAccelChar(bool v) {
    if (v == FShowAccelChar) return;
    FShowAccelChar = v;
    AdjustBounds();
    Invalidate();
}

void TCustomLabel::Loaded() {
    TGraphicControl::Loaded();
    AdjustBounds();
}

void TCustomLabel::FontChanged() {
    TGraphicControl::FontChanged();
    AdjustBounds();
}

WideString TCustomLabel::DisplayText() const { return FShowAccelChar ? StripAccelChars(FCaption) : FCaption; }

void TCustomLabel::AdjustBounds() {
    if (!FAutoSize || ComponentState().Contains(csLoading)) return;
    TSize text = MeasureTextBlock(Font(), DisplayText(), Width(), FWordWrap);
    int w = FWordWrap ? Width() : text.cx, h = text.cy;
    int left = Left();
    if (FAlignment == taRightJustify && !FWordWrap) left += Width() - w;
    SetBounds(left, Top(), w, h);
}

void TCustomLabel::Paint() {
    TCanvas& c = Canvas();
    if (!FTransparent) {
        c.Brush().SetColor(Color());
        c.FillRect(ClientRect());
    }
    c.Brush().SetStyle(bsClear);
    DoDrawText(ClientRect());
}

void TCustomLabel::DoDrawText(TRect rect) {
    TCanvas& c = Canvas();
    auto lines = WrapText(c, DisplayText(), rect.Width(), FWordWrap);
    int lineH = c.TextHeight(WideString(u"Wp"));
    int total = static_cast<int>(lines.size()) * lineH;
    int y = rect.Top;
    if (FLayout == tlCenter) y = rect.Top + (rect.Height() - total) / 2;
    if (FLayout == tlBottom) y = rect.Bottom - total;
    for (const auto& line : lines) {
        TextOutState(c, AlignedX(FAlignment, rect, c.TextWidth(line)), y, line, EffectivelyEnabled());
        y += lineH;
    }
}

DEFINE_CLASS(TLabel, TCustomLabel,
    b.Publish({"Align", "Alignment", "Anchors", "AutoSize", "Caption", "Color", "Cursor", "Enabled", "Font",
               "Hint", "Layout", "ParentColor", "ParentFont", "ShowAccelChar", "ShowHint", "Transparent",
               "Visible", "WordWrap", "OnClick", "OnDblClick", "OnMouseDown", "OnMouseMove", "OnMouseUp"}))

TLabel::TLabel(TComponent* owner) : TCustomLabel(owner) {}

// =============================================================================================
// TStaticText

DEFINE_CLASS(TStaticText, TWinControl,
    b.Publish({"Align", "Anchors", "Color", "Cursor", "Enabled", "Font", "Hint", "ParentColor", "ParentFont",
               "ShowHint", "TabOrder", "TabStop", "Visible", "OnClick", "OnDblClick", "OnMouseDown",
               "OnMouseMove", "OnMouseUp"});
    b.Property("Caption", &TStaticText::Caption, &TStaticText::SetCaption)
     .Property("AutoSize", &TStaticText::AutoSize, &TStaticText::SetAutoSize, true)
     .Property("Alignment", &TStaticText::Alignment, &TStaticText::SetAlignment, taLeftJustify)
     .Property("Transparent", &TStaticText::Transparent, &TStaticText::SetTransparent, false))

TStaticText::TStaticText(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 65, 17);
}

AnsiString TStaticText::Caption() const { return WideToAnsi(FCaption); }

void TStaticText::SetCaption(const AnsiString& caption) { SetWideCaption(AnsiToWide(caption)); }

void TStaticText::SetWideCaption(const WideString& caption) {
    if (caption == FCaption) return;
    FCaption = caption;
    AdjustBounds();
    Invalidate();
}

void TStaticText::SetAutoSize(bool v) {
    if (v == FAutoSize) return;
    FAutoSize = v;
    AdjustBounds();
}

void TStaticText::SetAlignment(TAlignment a) {
    if (a == FAlignment) return;
    FAlignment = a;
    Invalidate();
}

void TStaticText::SetTransparent(bool v) {
    if (v == FTransparent) return;
    FTransparent = v;
    Invalidate();
}

void TStaticText::FontChanged() {
    TWinControl::FontChanged();
    AdjustBounds();
}

void TStaticText::AdjustBounds() {
    if (!FAutoSize || ComponentState().Contains(csLoading)) return;
    TSize text = MeasureTextBlock(Font(), StripAccelChars(FCaption), 0, false);
    SetBounds(Left(), Top(), text.cx, text.cy);
}

void TStaticText::Paint() {
    TCanvas& c = PaintCanvas();
    c.Brush().SetStyle(bsClear);
    auto lines = WrapText(c, StripAccelChars(FCaption), Width(), true);
    int lineH = c.TextHeight(WideString(u"Wp"));
    int y = 0;
    for (const auto& line : lines) {
        if (y >= Height()) break;
        TextOutState(c, AlignedX(FAlignment, ClientRect(), c.TextWidth(line)), y, line, EffectivelyEnabled());
        y += lineH;
    }
}

// =============================================================================================
// TButton

DEFINE_CLASS(TButton, TWinControl,
    b.Publish({"Align", "Anchors", "Cursor", "Enabled", "Font", "Hint", "ParentFont", "ShowHint", "TabOrder",
               "TabStop", "Visible", "OnClick", "OnEnter", "OnExit", "OnKeyDown", "OnKeyPress", "OnKeyUp",
               "OnMouseDown", "OnMouseMove", "OnMouseUp"});
    b.Property("Caption", &TButton::Caption, &TButton::SetCaption)
     .Property("Default", &TButton::Default, &TButton::SetDefault, false)
     .Property("Cancel", &TButton::Cancel, &TButton::SetCancel, false)
     .Property("ModalResult", &TButton::ModalResult, &TButton::SetModalResult, 0)
     .Property("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, true))

TButton::TButton(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 75, 25);
    SetTabStop(true);
    SetColor(clBtnFace);
}

void TButton::SetCaption(const WideString& caption) {
    if (caption == FCaption) return;
    FCaption = caption;
    Invalidate();
}

void TButton::SetDefault(bool v) {
    if (v == FDefault) return;
    FDefault = v;
    Invalidate();
}

void TButton::Click() {
    if (FModalResult != 0)
        if (TCustomForm* form = Form()) form->SetModalResult(FModalResult);
    TWinControl::Click();
}

void TButton::KeyDown(unsigned short& key, TShiftState shift) {
    TWinControl::KeyDown(key, shift);
    if (key == VK_SPACE && !FSpaceDown) {
        FSpaceDown = true;
        Invalidate();
        key = 0;
    }
}

void TButton::KeyUp(unsigned short& key, TShiftState shift) {
    TWinControl::KeyUp(key, shift);
    if (key == VK_SPACE && FSpaceDown) {
        FSpaceDown = false;
        Invalidate();
        Click();
    }
}

bool TButton::DialogKey(unsigned short key, TShiftState) {
    bool take = (key == VK_RETURN && (Focused() || FDefault)) || (key == VK_ESCAPE && FCancel);
    if (take) Click();
    return take;
}

void TButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == mbLeft) {
        FDown = FInside = true;
        Invalidate();
    }
    TWinControl::MouseDown(button, shift, x, y);
}

void TButton::MouseMove(TShiftState shift, int x, int y) {
    if (FDown) {
        bool in = ClientRect().Contains({x, y});
        if (in != FInside) {
            FInside = in;
            Invalidate();
        }
    }
    TWinControl::MouseMove(shift, x, y);
}

void TButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == mbLeft && FDown) {
        FDown = false;
        Invalidate();
    }
    TWinControl::MouseUp(button, shift, x, y);
}

void TButton::DoExit() {
    FSpaceDown = false;
    TWinControl::DoExit();
}

void TButton::Paint() {
    TCanvas& c = PaintCanvas();
    TRect r = ClientRect();
    bool pressed = (FDown && FInside) || FSpaceDown;
    bool framed = Focused() || FDefault;
    c.Brush().SetColor(clBtnFace);
    c.FillRect(r);
    if (framed) {
        c.Brush().SetColor(clWindowFrame);
        c.FrameRect(r);
        r = {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
    }
    if (pressed) {
        c.Brush().SetColor(clBtnShadow);
        c.FrameRect(r);
    } else {
        DrawEdge3D(c, r, clBtnHighlight, cl3DDkShadow);
        DrawEdge3D(c, {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1}, cl3DLight, clBtnShadow);
    }
    WideString text = StripAccelChars(FCaption);
    c.Brush().SetStyle(bsClear);
    int offset = pressed ? 1 : 0;
    int x = (Width() - c.TextWidth(text)) / 2 + offset;
    int y = (Height() - c.TextHeight(text)) / 2 + offset;
    TextOutState(c, x, y, text, EffectivelyEnabled());
    if (Focused()) c.DrawFocusRect({4, 4, Width() - 4, Height() - 4});
}

namespace stdctrls {
void Register() { RegisterClasses({&TLabel::StaticClass(), &TStaticText::StaticClass(), &TButton::StaticClass()}); }
}  // namespace stdctrls

}  // namespace korvane
