/*
 * Implements label, static text and push button controls. Most setters return early on an
 * unchanged value, then refit the size through AdjustBounds and repaint through Invalidate.
 * Caption changes also raise an accessibility name change. Painting goes to the current style's
 * DrawAlignedText and DrawElement. The button tracks a mouse press, whether the pointer is inside
 * and the space bar, and HeldDown combines them for painting and accessibility states.
 */
#include "framework/widgets/stdctrls.h"

#include <algorithm>

#include "framework/controls/actions.h"
#include "framework/controls/forms.h"
#include "framework/core/strings.h"
#include "framework/widgets/style.h"

namespace korvane {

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
     .Property("ShowAccelChar", &TCustomLabel::ShowAccelChar, &TCustomLabel::SetShowAccelChar, true)
     .Property("FocusControl", &TCustomLabel::FocusControl, &TCustomLabel::SetFocusControl))

TCustomLabel::TCustomLabel(TComponent* owner) : TGraphicControl(owner) {
    SetBounds(0, 0, 65, 13);
}

void TCustomLabel::SetCaption(const WideString& caption) {
    // The early return spares an accessibility notification, a resize and a repaint when nothing
    // changed.
    if (caption == FCaption) return;
    FCaption = caption;
    AccNotify(TAccEventKind::NameChanged, this);
    // The caption sets the auto-size, so bounds are refitted before the repaint is requested.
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
    // No repaint is needed: turning AutoSize off makes AdjustBounds return at once, so the current
    // bounds stay as they are.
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

void TCustomLabel::SetFocusControl(TWinControl* control) {
    // No equality check here, so setting the same control again still re-targets the accessibility
    // relation and re-notifies that control, which the label now names.
    FFocusControl = control;
    AccSetLabelTarget(control);
    if (control) AccNotify(TAccEventKind::NameChanged, control);
}

void TCustomLabel::SetShowAccelChar(bool v) {
    if (v == FShowAccelChar) return;
    FShowAccelChar = v;
    // Toggling this changes DisplayText (the "&" markers stay or go), so the measured size can
    // change.
    AdjustBounds();
    Invalidate();
}

void TCustomLabel::Loaded() {
    TGraphicControl::Loaded();
    // AdjustBounds does nothing while csLoading is set, so it runs once here, after every stored
    // property has been read.
    AdjustBounds();
}

void TCustomLabel::FontChanged() {
    TGraphicControl::FontChanged();
    AdjustBounds();
}

// With ShowAccelChar on, the markers are stripped, so "&Save" is shown as "Save". Off, the caption
// is drawn exactly as stored.
WideString TCustomLabel::DisplayText() const { return FShowAccelChar ? StripAccelChars(FCaption) : FCaption; }

void TCustomLabel::AdjustBounds() {
    if (!FAutoSize || ComponentState().Contains(csLoading)) return;
    // The current width is the wrap limit, so a word-wrapped label grows only downward.
    TSize text = MeasureTextBlock(Font(), DisplayText(), Width(), FWordWrap);
    // Without wrap both sides follow the text. For example, a label 65 wide whose text measures
    // 120x13 becomes 120x13; with wrap it stays 65 wide and takes the text's height.
    int w = FWordWrap ? Width() : text.cx, h = text.cy;
    int left = Left();
    // A right-justified single-line label keeps its right edge. With left 10, width 65 and text 40
    // wide, left becomes 35 and the right edge stays at 75.
    if (FAlignment == taRightJustify && !FWordWrap) left += Width() - w;
    SetBounds(left, Top(), w, h);
}

void TCustomLabel::Paint() {
    TCanvas& c = Canvas();
    // An opaque label fills its own Color; a transparent one skips this so the parent's pixels
    // stay.
    if (!FTransparent) {
        c.Brush().SetColor(Color());
        c.FillRect(ClientRect());
    }
    // A clear brush keeps text output from painting a background box over the fill or the parent.
    c.Brush().SetStyle(bsClear);
    DoDrawText(ClientRect());
}

void TCustomLabel::DoDrawText(TRect rect) {
    // Without word wrap, explicit line breaks in the caption still start new lines.
    const TTextFormat format{FAlignment, FLayout, FWordWrap ? twWordWrap : twLineBreaks};
    CurrentStyle().DrawAlignedText(Canvas(), rect, DisplayText(), format, EffectivelyEnabled());
}

DEFINE_CLASS(TLabel, TCustomLabel,
    b.Publish({"Align", "Alignment", "Anchors", "AutoSize", "Caption", "Color", "Cursor", "Enabled", "FocusControl",
               "Font", "Hint", "Layout", "ParentColor", "ParentFont", "ShowAccelChar", "ShowHint", "Transparent",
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

// The narrow setter goes through the wide one, so notification, refit and repaint are handled in
// one place.
void TStaticText::SetCaption(const AnsiString& caption) { SetWideCaption(AnsiToWide(caption)); }

void TStaticText::SetWideCaption(const WideString& caption) {
    if (caption == FCaption) return;
    FCaption = caption;
    AccNotify(TAccEventKind::NameChanged, this);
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
    // This measures with no wrap limit, so the auto-size fits the unwrapped caption, while Paint
    // still wraps at the width.
    TSize text = MeasureTextBlock(Font(), StripAccelChars(FCaption), 0, false);
    SetBounds(Left(), Top(), text.cx, text.cy);
}

void TStaticText::Paint() {
    // No background is drawn here; the layout is always top and the text always wraps at the
    // client width.
    const TTextFormat format{FAlignment, tlTop, twWordWrap};
    CurrentStyle().DrawAlignedText(PaintCanvas(), ClientRect(), StripAccelChars(FCaption), format, EffectivelyEnabled());
}

// =============================================================================================
// TButton

DEFINE_CLASS(TButton, TWinControl,
    b.Publish({"Action", "Align", "Anchors", "Cursor", "Enabled", "Font", "Hint", "ParentFont", "ShowHint", "TabOrder",
               "TabStop", "Visible", "OnClick", "OnEnter", "OnExit", "OnKeyDown", "OnKeyPress", "OnKeyUp",
               "OnMouseDown", "OnMouseMove", "OnMouseUp"});
    b.Property("Caption", &TButton::Caption, &TButton::SetCaption)
     .Property("Default", &TButton::Default, &TButton::SetDefault, false)
     .Property("Cancel", &TButton::Cancel, &TButton::SetCancel, false)
     .Property("ModalResult", &TButton::ModalResult, &TButton::SetModalResult, 0)
     .Property("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, true))

TButton::TButton(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 75, 25);
    // Buttons are tab stops by default, matching the published default of true.
    SetTabStop(true);
    SetColor(clBtnFace);
}

void TButton::SetCaption(const WideString& caption) {
    if (caption == FCaption) return;
    FCaption = caption;
    AccNotify(TAccEventKind::NameChanged, this);
    Invalidate();
}

WideString TButton::AccName() const {
    // The name falls back from the caption without markers, to the hint, to the inherited name.
    WideString name = StripAccelChars(FCaption);
    if (name.empty()) name = Hint();
    if (name.empty()) name = TWinControl::AccName();
    return name;
}

// The hint serves as a description only when a caption exists; otherwise AccName already used it
// as the name.
WideString TButton::AccDescription() const { return FCaption.empty() ? WideString() : Hint(); }

TAccStates TButton::AccStates() const {
    TAccStates s = TWinControl::AccStates();
    if (FDefault) s << TAccState::Default;
    if (HeldDown()) s << TAccState::Pressed;
    return s;
}

TAccActions TButton::AccActions() const { return TWinControl::AccActions() + TAccActions{TAccAction::Press}; }

bool TButton::AccDoAction(TAccAction action) {
    if (action != TAccAction::Press) return TWinControl::AccDoAction(action);
    // A press on a disabled or hidden button is refused and reported as false.
    if (!EffectivelyEnabled() || !Showing()) return false;
    Click();
    return true;
}

void TButton::SetDefault(bool v) {
    if (v == FDefault) return;
    FDefault = v;
    Invalidate();
}

void TButton::ActionChange(TObject* sender, bool checkDefaults) {
    TWinControl::ActionChange(sender, checkDefaults);
    if (auto* action = dynamic_cast<TCustomAction*>(sender))
        if (!checkDefaults || FCaption.empty()) SetCaption(action->Caption());
}

void TButton::Click() {
    // Mouse, space bar, dialog keys and accessibility presses all reach here, so each one sets the
    // form's modal result before the inherited click runs.
    if (FModalResult != 0)
        if (TCustomForm* form = Form()) form->SetModalResult(FModalResult);
    TWinControl::Click();
}

void TButton::KeyDown(unsigned short& key, TShiftState shift) {
    TWinControl::KeyDown(key, shift);
    // The FSpaceDown guard ignores repeated KeyDowns while the key is held. Zeroing the key marks
    // it as consumed.
    if (key == VK_SPACE && !FSpaceDown) {
        FSpaceDown = true;
        Invalidate();
        key = 0;
    }
}

void TButton::KeyUp(unsigned short& key, TShiftState shift) {
    TWinControl::KeyUp(key, shift);
    // A click happens only on a release whose press started on this button. DoExit clears the flag
    // when focus leaves in between.
    if (key == VK_SPACE && FSpaceDown) {
        FSpaceDown = false;
        Invalidate();
        Click();
    }
}

bool TButton::DialogKey(unsigned short key, TShiftState) {
    // Enter is taken when this button is focused or is the default; Escape only when Cancel is
    // set.
    bool take = (key == VK_RETURN && (Focused() || FDefault)) || (key == VK_ESCAPE && FCancel);
    if (take) Click();
    return take;
}

void TButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == mbLeft) {
        // FInside starts true, and MouseMove then tracks whether the pointer has left the client
        // area while the button is held.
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
    // Releasing only clears the pressed look here; any click is left to the inherited handling.
    if (button == mbLeft && FDown) {
        FDown = false;
        Invalidate();
    }
    TWinControl::MouseUp(button, shift, x, y);
}

void TButton::DoExit() {
    // Leaving focus cancels a space-bar press, so a later key release does not click this button.
    FSpaceDown = false;
    TWinControl::DoExit();
}

void TButton::Paint() {
    TCanvas& c = PaintCanvas();
    const TStyle& style = CurrentStyle();
    TElementStates states;
    // Held down covers both a mouse press with the pointer inside and the space bar.
    if (HeldDown()) states << esPressed;
    if (!EffectivelyEnabled()) states << esDisabled;
    if (Focused()) states << esFocused;
    if (FDefault) states << esDefault;
    const TRect r = ClientRect();
    style.DrawElement(c, r, seButton, states);
    // When pressed, the caption is shifted by the style's content offset, (1, 1), so it moves with
    // the sunken face.
    style.DrawAlignedText(c, r.Offset(style.ContentOffset(states)), StripAccelChars(FCaption), {taCenter, tlCenter},
                   EffectivelyEnabled());
    // After the caption, which may run under it.
    if (Focused()) style.DrawFocus(c, style.FocusRect(seButton, r));
}

namespace stdctrls {
// This makes the three published classes known to form files so they can be created by name.
void Register() { RegisterClasses({&TLabel::StaticClass(), &TStaticText::StaticClass(), &TButton::StaticClass()}); }
}  // namespace stdctrls

}  // namespace korvane
