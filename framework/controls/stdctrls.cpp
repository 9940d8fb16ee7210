/*
 * Provides a label, a windowed static text and a push button, all drawn through the framework's
 * canvas. Their setters share one pattern: return on an unchanged value, store it, refit the
 * bounds through AdjustBounds where the text size may change, then Invalidate to schedule a
 * repaint. TButton combines mouse, space-key, focus and Default state into a pressed or framed
 * look. Shared helpers draw 3-D edges, etched disabled text and horizontal alignment.
 */
#include "framework/controls/stdctrls.h"

#include <algorithm>

#include "framework/controls/forms.h"
#include "framework/core/strings.h"

// Draws both halves of a one-pixel bevel inside r, treating Right and Bottom as exclusive. For r =
// {0,0,75,25}, the light line runs from (0,23) up to (0,0) and across to (74,0). The dark line
// runs from (0,24) to (74,24) and up to (74,-1).
void DrawEdge3D(TCanvas& canvas, TRect r, TColor topLeft, TColor bottomRight) {
    if (r.IsEmpty()) return;
    canvas.Pen().SetStyle(psSolid);
    canvas.Pen().SetWidth(1);
    canvas.Pen().SetColor(topLeft);
    // Starting at Bottom - 2 leaves the bottom row, Bottom - 1, to the dark line.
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
    // The font colour is saved and restored so the two etched passes leave the canvas font as the
    // caller set it.
    TColor saved = canvas.Font().Color();
    canvas.Font().SetColor(clBtnHighlight);
    canvas.TextOut(x + 1, y + 1, text);
    canvas.Font().SetColor(clBtnShadow);
    canvas.TextOut(x, y, text);
    canvas.Font().SetColor(saved);
}

// For r = {10,0,110,20} and textWidth 40: right-justify gives 70, centre gives 10 + 30 = 40, and
// anything else gives 10. Text wider than r starts left of r.Left when right-justified or centred.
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
    // Default size of a new label; AdjustBounds replaces it once a caption is measured with
    // AutoSize on.
    SetBounds(0, 0, 65, 13);
}

void TCustomLabel::SetCaption(const WideString& caption) {
    // Equal values return at once, so setting the same caption neither refits nor repaints; the
    // other setters follow the same rule.
    if (caption == caption_) return;
    caption_ = caption;
    AdjustBounds();
    Invalidate();
}

void TCustomLabel::SetAlignment(TAlignment a) {
    if (a == alignment_) return;
    alignment_ = a;
    Invalidate();
}

void TCustomLabel::SetLayout(TTextLayout l) {
    if (l == layout_) return;
    layout_ = l;
    Invalidate();
}

void TCustomLabel::SetAutoSize(bool v) {
    if (v == autoSize_) return;
    autoSize_ = v;
    // Only AdjustBounds runs here. Turning AutoSize off leaves the current bounds as they are,
    // because AdjustBounds returns when autoSize_ is false.
    AdjustBounds();
}

void TCustomLabel::SetWordWrap(bool v) {
    if (v == wordWrap_) return;
    wordWrap_ = v;
    AdjustBounds();
    Invalidate();
}

void TCustomLabel::SetTransparent(bool v) {
    if (v == transparent_) return;
    transparent_ = v;
    Invalidate();
}

void TCustomLabel::SetShowAccelChar(bool v) {
    if (v == showAccelChar_) return;
    showAccelChar_ = v;
    AdjustBounds();
    Invalidate();
}

// AdjustBounds ignores changes while csLoading is set, so the bounds are fitted here once the
// properties read from the form are in place.
void TCustomLabel::Loaded() {
    TGraphicControl::Loaded();
    AdjustBounds();
}

void TCustomLabel::FontChanged() {
    TGraphicControl::FontChanged();
    AdjustBounds();
}

// With ShowAccelChar on, the caption passes through StripAccelChars before it is measured or
// drawn; with it off, the caption is used as stored.
WideString TCustomLabel::DisplayText() const { return showAccelChar_ ? StripAccelChars(caption_) : caption_; }

void TCustomLabel::AdjustBounds() {
    if (!autoSize_ || ComponentState().Contains(csLoading)) return;
    // With word wrap, the current width is kept as the wrap width and only the height follows the
    // text. Without it, both width and height follow the text.
    TSize text = MeasureTextBlock(Font(), DisplayText(), Width(), wordWrap_);
    int w = wordWrap_ ? Width() : text.cx, h = text.cy;
    int left = Left();
    // A right-justified, unwrapped label keeps its right edge. At Left 100 and Width 80, text that
    // now measures 50 moves the label to Left 130.
    if (alignment_ == taRightJustify && !wordWrap_) left += Width() - w;
    SetBounds(left, Top(), w, h);
}

void TCustomLabel::Paint() {
    TCanvas& c = Canvas();
    if (!transparent_) {
        c.Brush().SetColor(Color());
        c.FillRect(ClientRect());
    }
    c.Brush().SetStyle(bsClear);
    DoDrawText(ClientRect());
}

void TCustomLabel::DoDrawText(TRect rect) {
    TCanvas& c = Canvas();
    auto lines = WrapText(c, DisplayText(), rect.Width(), wordWrap_);
    // Line height is taken once from a sample with a tall capital and a descender, so every line
    // gets the same pitch whatever letters it holds.
    int lineH = c.TextHeight(WideString(u"Wp"));
    // For three lines of 13 pixels in a rect from 0 to 60: tlCenter starts at (60 - 39) / 2 = 10
    // and tlBottom at 21. Text taller than the rect starts above rect.Top.
    int total = static_cast<int>(lines.size()) * lineH;
    int y = rect.Top;
    if (layout_ == tlCenter) y = rect.Top + (rect.Height() - total) / 2;
    if (layout_ == tlBottom) y = rect.Bottom - total;
    for (const auto& line : lines) {
        // Each line is aligned on its own measured width, so lines of a centred wrapped caption
        // are centred one by one.
        TextOutState(c, AlignedX(alignment_, rect, c.TextWidth(line)), y, line, EffectivelyEnabled());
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
    // Default size of a new static text; AutoSize replaces it once a caption is measured.
    SetBounds(0, 0, 65, 17);
}

// The caption is stored wide. The narrow accessors convert on every call through WideToAnsi and
// AnsiToWide.
AnsiString TStaticText::Caption() const { return WideToAnsi(caption_); }

void TStaticText::SetCaption(const AnsiString& caption) { SetWideCaption(AnsiToWide(caption)); }

void TStaticText::SetWideCaption(const WideString& caption) {
    if (caption == caption_) return;
    caption_ = caption;
    AdjustBounds();
    Invalidate();
}

void TStaticText::SetAutoSize(bool v) {
    if (v == autoSize_) return;
    autoSize_ = v;
    AdjustBounds();
}

void TStaticText::SetAlignment(TAlignment a) {
    if (a == alignment_) return;
    alignment_ = a;
    Invalidate();
}

void TStaticText::SetTransparent(bool v) {
    if (v == transparent_) return;
    transparent_ = v;
    Invalidate();
}

void TStaticText::FontChanged() {
    TWinControl::FontChanged();
    AdjustBounds();
}

void TStaticText::AdjustBounds() {
    if (!autoSize_ || ComponentState().Contains(csLoading)) return;
    // Measured without wrapping, so an auto-sized static text takes the width of its unwrapped
    // text, while Paint always wraps at the current Width.
    TSize text = MeasureTextBlock(Font(), StripAccelChars(caption_), 0, false);
    SetBounds(Left(), Top(), text.cx, text.cy);
}

void TStaticText::Paint() {
    TCanvas& c = ControlCanvas();
    c.Brush().SetStyle(bsClear);
    auto lines = WrapText(c, StripAccelChars(caption_), Width(), true);
    int lineH = c.TextHeight(WideString(u"Wp"));
    int y = 0;
    for (const auto& line : lines) {
        // Lines that start at or below the bottom edge are skipped; a line that starts inside but
        // runs past the bottom is still drawn.
        if (y >= Height()) break;
        TextOutState(c, AlignedX(alignment_, ClientRect(), c.TextWidth(line)), y, line, EffectivelyEnabled());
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
    // A button starts focusable by tab and painted in the button face colour, matching the TabStop
    // default of true in its published properties.
    SetBounds(0, 0, 75, 25);
    SetTabStop(true);
    SetColor(clBtnFace);
}

void TButton::SetCaption(const WideString& caption) {
    if (caption == caption_) return;
    caption_ = caption;
    Invalidate();
}

void TButton::SetDefault(bool v) {
    if (v == default_) return;
    default_ = v;
    Invalidate();
}

void TButton::Click() {
    // A nonzero ModalResult is handed to the form returned by Form() before TWinControl::Click
    // runs.
    if (modalResult_ != 0)
        if (TCustomForm* form = Form()) form->SetModalResult(modalResult_);
    TWinControl::Click();
}

void TButton::KeyDown(unsigned short& key, TShiftState shift) {
    // The base handler sees the key first. Setting key to 0 afterwards consumes the space. The
    // spaceDown_ test makes a repeated KeyDown while the key is held change nothing.
    TWinControl::KeyDown(key, shift);
    if (key == VK_SPACE && !spaceDown_) {
        spaceDown_ = true;
        Invalidate();
        key = 0;
    }
}

void TButton::KeyUp(unsigned short& key, TShiftState shift) {
    TWinControl::KeyUp(key, shift);
    // Click fires only on releasing a space press this button saw. If focus leaves in between,
    // DoExit clears spaceDown_ and the release does nothing.
    if (key == VK_SPACE && spaceDown_) {
        spaceDown_ = false;
        Invalidate();
        Click();
    }
}

bool TButton::DialogKey(unsigned short key, TShiftState) {
    // Return is taken by the focused button or the Default one, Escape only by a Cancel button.
    // The result tells the caller whether the key was used.
    bool take = (key == VK_RETURN && (Focused() || default_)) || (key == VK_ESCAPE && cancel_);
    if (take) Click();
    return take;
}

void TButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == mbLeft) {
        // inside_ starts true without a hit test, since the press landed on the button.
        down_ = inside_ = true;
        Invalidate();
    }
    TWinControl::MouseDown(button, shift, x, y);
}

void TButton::MouseMove(TShiftState shift, int x, int y) {
    if (down_) {
        // While the mouse is held, only crossing the client edge causes a repaint, so the pressed
        // look follows the pointer in and out.
        bool in = ClientRect().Contains({x, y});
        if (in != inside_) {
            inside_ = in;
            Invalidate();
        }
    }
    TWinControl::MouseMove(shift, x, y);
}

void TButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    // This only ends the pressed look; no Click is called here.
    if (button == mbLeft && down_) {
        down_ = false;
        Invalidate();
    }
    TWinControl::MouseUp(button, shift, x, y);
}

void TButton::DoExit() {
    spaceDown_ = false;
    TWinControl::DoExit();
}

void TButton::Paint() {
    TCanvas& c = ControlCanvas();
    TRect r = ClientRect();
    // The button looks pressed while the mouse is held inside it or while space is down.
    bool pressed = (down_ && inside_) || spaceDown_;
    bool framed = Focused() || default_;
    c.Brush().SetColor(clBtnFace);
    c.FillRect(r);
    // A focused or Default button gets an outer clWindowFrame border and its bevel moves one pixel
    // in: a 75x25 button bevels {1,1,74,24}.
    if (framed) {
        c.Brush().SetColor(clWindowFrame);
        c.FrameRect(r);
        r = {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
    }
    if (pressed) {
        c.Brush().SetColor(clBtnShadow);
        c.FrameRect(r);
    } else {
        // Two nested bevels, highlight over dark shadow outside and light over shadow inside, give
        // the raised look; the pressed state replaces both with a flat shadow frame.
        DrawEdge3D(c, r, clBtnHighlight, cl3DDkShadow);
        DrawEdge3D(c, {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1}, cl3DLight, clBtnShadow);
    }
    WideString text = StripAccelChars(caption_);
    c.Brush().SetStyle(bsClear);
    // The caption moves one pixel right and down while pressed, so it appears pushed in with the
    // face.
    int offset = pressed ? 1 : 0;
    int x = (Width() - c.TextWidth(text)) / 2 + offset;
    int y = (Height() - c.TextHeight(text)) / 2 + offset;
    TextOutState(c, x, y, text, EffectivelyEnabled());
    // The focus rectangle is inset 4 pixels on every side, inside both bevels.
    if (Focused()) c.DrawFocusRect({4, 4, Width() - 4, Height() - 4});
}
