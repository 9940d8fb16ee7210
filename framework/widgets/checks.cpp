/*
 * Implements the base shared by check boxes and radio buttons, and the two concrete controls.
 * Mouse and space-bar input set flags that Pressed and Paint read, while a click or a space
 * release calls the subclass's Toggle. Toggle goes through SetState or SetChecked, which repaint,
 * notify accessibility and call Changed to fire OnClick. Paint gets the element and its state from
 * ElementKind, IsChecked and IsGrayed, and places box and caption by Alignment. Radio buttons
 * treat every TWideRadioButton child of one parent as one group, for unchecking, accessibility
 * members and arrow-key moves.
 */
#include "framework/widgets/checks.h"

#include <algorithm>

namespace korvane {

namespace {
// Room in pixels between the box and its caption, used by CaptionRect on either side.
constexpr int kCaptionGap = 4;  // between the box and its caption
}

// =============================================================================================
// TWideButtonControl

DEFINE_CLASS(TWideButtonControl, TWinControl,
    b.Protected()
     .Property("Caption", &TWideButtonControl::Caption, &TWideButtonControl::SetCaption)
     .Property("Alignment", &TWideButtonControl::Alignment, &TWideButtonControl::SetAlignment, taRightJustify))

TWideButtonControl::TWideButtonControl(TComponent* owner) : TWinControl(owner) {
    // Default size 97 x 17; TabStop lets keyboard focus reach the control, so the space bar can
    // toggle it.
    SetBounds(0, 0, 97, 17);
    SetTabStop(true);
}

void TWideButtonControl::SetCaption(const WideString& caption) {
    // An equal caption returns early, so no NameChanged event and no repaint happen without a
    // change.
    if (caption == FCaption) return;
    FCaption = caption;
    AccNotify(TAccEventKind::NameChanged, this);
    Invalidate();
}

WideString TWideButtonControl::AccName() const {
    // Accelerator marks are removed; an empty result falls back to the base class's name.
    WideString name = StripAccelChars(FCaption);
    return name.empty() ? TWinControl::AccName() : name;
}

TAccStates TWideButtonControl::AccStates() const {
    // Every instance reports Checkable, and the other states come from the subclass hooks and
    // Pressed, as in Paint.
    TAccStates s = TWinControl::AccStates() + TAccStates{TAccState::Checkable};
    if (IsChecked()) s << TAccState::Checked;
    if (IsGrayed()) s << TAccState::Indeterminate;
    if (Pressed()) s << TAccState::Pressed;
    return s;
}

TAccActions TWideButtonControl::AccActions() const {
    return TWinControl::AccActions() + TAccActions{TAccAction::Toggle, TAccAction::Press};
}

bool TWideButtonControl::AccDoAction(TAccAction action) {
    if (action != TAccAction::Toggle && action != TAccAction::Press) return TWinControl::AccDoAction(action);
    // Toggle and Press both just toggle, and are refused with false while the control is disabled
    // or not showing.
    if (!EffectivelyEnabled() || !Showing()) return false;
    Toggle();
    return true;
}

void TWideButtonControl::SetAlignment(TAlignment a) {
    // A caption is at one side of the box or the other: centring means nothing here.
    if (a == taCenter) a = taRightJustify;
    if (a == FAlignment) return;
    FAlignment = a;
    Invalidate();
}

int TWideButtonControl::BoxSize() const {
    const TStyle& style = CurrentStyle();
    return ElementKind() == seRadioButton ? style.RadioButtonSize() : style.CheckBoxSize();
}

TRect TWideButtonControl::BoxRect() const {
    const int s = BoxSize();
    // The box sits at the left for taRightJustify, otherwise flush right, and is centred
    // vertically with truncation: width 97 and box 13 give x 84 and y (17 - 13) / 2 = 2.
    const int x = FAlignment == taRightJustify ? 0 : Width() - s;
    return Bounds(x, (Height() - s) / 2, s, s);
}

TRect TWideButtonControl::CaptionRect() const {
    const int s = BoxSize();
    // The right edge is never left of the caption's start, so the width never goes negative; box
    // 13 and width 97 give {17, 0, 97, 17}, or {0, 0, 80, 17} for taLeftJustify.
    if (FAlignment == taRightJustify) return {s + kCaptionGap, 0, std::max(s + kCaptionGap, Width()), Height()};
    return {0, 0, std::max(0, Width() - s - kCaptionGap), Height()};
}

void TWideButtonControl::Click() { Toggle(); }

void TWideButtonControl::DblClick() {
    Toggle();
    TWinControl::DblClick();
}

void TWideButtonControl::KeyDown(unsigned short& key, TShiftState shift) {
    TWinControl::KeyDown(key, shift);
    // Only the first space press sets the pressed look and consumes the key; repeats while it is
    // held leave the flag as it is.
    if (key == VK_SPACE && !FSpaceDown) {
        FSpaceDown = true;
        Invalidate();
        key = 0;
    }
}

void TWideButtonControl::KeyUp(unsigned short& key, TShiftState shift) {
    TWinControl::KeyUp(key, shift);
    // A release toggles only when the press started here; DoExit clears the flag, so a space
    // released after the focus has left does nothing.
    if (key == VK_SPACE && FSpaceDown) {
        FSpaceDown = false;
        Invalidate();
        Toggle();
    }
}

void TWideButtonControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == mbLeft) {
        // Pressed needs both flags: held down and over the control.
        FMouseDown = FMouseInside = true;
        Invalidate();
    }
    TWinControl::MouseDown(button, shift, x, y);
}

void TWideButtonControl::MouseMove(TShiftState shift, int x, int y) {
    if (FMouseDown) {
        // The pointer is tracked only while the left button is held, and the control repaints only
        // when inside or outside flips.
        const bool inside = ClientRect().Contains({x, y});
        if (inside != FMouseInside) {
            FMouseInside = inside;
            Invalidate();
        }
    }
    TWinControl::MouseMove(shift, x, y);
}

void TWideButtonControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    // Releasing only clears the pressed look; the toggle itself comes through Click.
    if (button == mbLeft && FMouseDown) {
        FMouseDown = false;
        Invalidate();
    }
    TWinControl::MouseUp(button, shift, x, y);
}

void TWideButtonControl::DoExit() {
    // Leaving the control cancels a space press, so its later KeyUp does not toggle.
    FSpaceDown = false;
    TWinControl::DoExit();
}

void TWideButtonControl::Paint() {
    TCanvas& c = PaintCanvas();
    const TStyle& style = CurrentStyle();
    const bool enabled = EffectivelyEnabled();
    TElementStates states;
    if (IsChecked()) states << esChecked;
    if (IsGrayed()) states << esGrayed;
    if (Pressed()) states << esPressed;
    if (!enabled) states << esDisabled;
    const TRect box = BoxRect();
    style.DrawElement(c, box, ElementKind(), states);

    const WideString text = StripAccelChars(FCaption);
    const TRect area = CaptionRect();
    TTextFormat format;
    // The caption is centred vertically and clipped to its area; enabled picks the normal or the
    // disabled text look.
    format.Layout = tlCenter;
    format.Clip = true;
    style.DrawAlignedText(c, area, text, format, enabled);
    if (!Focused()) return;
    // Around the caption's text, or around the box when there is no caption.
    TRect focus = box.Inflate(1, 1);
    if (!text.empty()) {
        const int w = c.TextWidth(text), h = c.TextHeight(text);
        const int y = area.Top + (area.Height() - h) / 2;
        focus = TRect{area.Left - 1, y - 1, std::min(area.Left + w + 1, area.Right), y + h + 1};
    }
    style.DrawFocus(c, focus.Intersect(ClientRect()));
}

// =============================================================================================
// TWideCustomCheckBox

DEFINE_CLASS(TWideCustomCheckBox, TWideButtonControl,
    b.Protected()
     .Property("Checked", &TWideCustomCheckBox::Checked, &TWideCustomCheckBox::SetChecked, false)
     .Property("State", &TWideCustomCheckBox::State, &TWideCustomCheckBox::SetState, cbUnchecked)
     .Property("AllowGrayed", &TWideCustomCheckBox::AllowGrayed, &TWideCustomCheckBox::SetAllowGrayed, false))

TWideCustomCheckBox::TWideCustomCheckBox(TComponent* owner) : TWideButtonControl(owner) {}

void TWideCustomCheckBox::SetState(TCheckBoxState state) {
    if (state == FState) return;
    // The old state lets only the changed bits be announced: checked to grayed sends Checked false
    // and Indeterminate true.
    const TCheckBoxState old = FState;
    FState = state;
    Invalidate();
    if (AccListening()) {
        if ((old == cbChecked) != (state == cbChecked)) AccNotifyState(this, TAccState::Checked, state == cbChecked);
        if ((old == cbGrayed) != (state == cbGrayed)) AccNotifyState(this, TAccState::Indeterminate, state == cbGrayed);
    }
    // Every change, by code or by the user, fires OnClick.
    Changed();
}

void TWideCustomCheckBox::Toggle() {
    // Cycles unchecked, checked, grayed (only with AllowGrayed), unchecked; a grayed state set by
    // the program goes to unchecked on the next toggle.
    switch (FState) {
        case cbUnchecked: SetState(cbChecked); break;
        case cbChecked: SetState(FAllowGrayed ? cbGrayed : cbUnchecked); break;
        case cbGrayed: SetState(cbUnchecked); break;
    }
}

TStyleElement TWideCustomCheckBox::ElementKind() const { return seCheckBox; }

DEFINE_CLASS(TWideCheckBox, TWideCustomCheckBox,
    b.Publish({"Align", "Alignment", "AllowGrayed", "Anchors", "Caption", "Color", "Cursor", "Enabled", "Font", "Hint",
               "ParentColor", "ParentFont", "ShowHint", "State", "TabOrder", "Visible", "OnClick", "OnEnter",
               "OnExit", "OnKeyDown", "OnKeyPress", "OnKeyUp", "OnMouseDown", "OnMouseMove", "OnMouseUp"});
    b.Property("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, true);
    // State says it all; Checked is there for code and for files that name it.
    b.Publish({"Checked"}).Stored([](const TWideCheckBox&) { return false; }))

TWideCheckBox::TWideCheckBox(TComponent* owner) : TWideCustomCheckBox(owner) {}

// =============================================================================================
// TWideRadioButton

DEFINE_CLASS(TWideRadioButton, TWideButtonControl,
    b.Publish({"Align", "Alignment", "Anchors", "Caption", "Color", "Cursor", "Enabled", "Font", "Hint",
               "ParentColor", "ParentFont", "ShowHint", "TabOrder", "Visible", "OnClick", "OnDblClick", "OnEnter",
               "OnExit", "OnKeyDown", "OnKeyPress", "OnKeyUp", "OnMouseDown", "OnMouseMove", "OnMouseUp"});
    b.Property("Checked", &TWideRadioButton::Checked, &TWideRadioButton::SetChecked, false)
     .Property("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, true))

TWideRadioButton::TWideRadioButton(TComponent* owner) : TWideButtonControl(owner) {}

TStyleElement TWideRadioButton::ElementKind() const { return seRadioButton; }

void TWideRadioButton::SetChecked(bool checked) {
    // Checking a button already checked returns early and fires no OnClick.
    if (checked == FChecked) return;
    FChecked = checked;
    Invalidate();
    AccNotifyState(this, TAccState::Checked, checked);
    // Unchecking fires no OnClick; checking fires it once, after the siblings are cleared, since
    // their SetChecked(false) calls return before Changed.
    if (!checked) return;
    // The group is every TWideRadioButton child of the parent; without a parent no other button is
    // touched.
    if (TWinControl* parent = Parent())
        for (int i = 0; i < parent->ControlCount(); ++i)
            if (auto* other = dynamic_cast<TWideRadioButton*>(parent->Controls(i)); other && other != this)
                other->SetChecked(false);
    Changed();
}

std::vector<TAccessible*> TWideRadioButton::AccMembers() const {
    // Every radio button of the parent, this one included, in child order.
    std::vector<TAccessible*> group;
    if (TWinControl* parent = Parent())
        for (int i = 0; i < parent->ControlCount(); ++i)
            if (auto* other = dynamic_cast<TWideRadioButton*>(parent->Controls(i))) group.push_back(other);
    return group;
}

TWideRadioButton* TWideRadioButton::Neighbour(int step) const {
    TWinControl* parent = Parent();
    if (!parent) return nullptr;
    std::vector<TWideRadioButton*> group;
    // Siblings that cannot take the focus are skipped but this one is always kept, so `at` is
    // found and n is at least 1.
    for (int i = 0; i < parent->ControlCount(); ++i)
        if (auto* r = dynamic_cast<TWideRadioButton*>(parent->Controls(i)); r && (r == this || r->CanFocus()))
            group.push_back(r);
    const auto at = std::find(group.begin(), group.end(), this) - group.begin();
    const auto n = static_cast<long>(group.size());
    // The double modulo wraps negative steps: at 0, step -1 and n 3 give (-1 + 3) % 3 = 2, the
    // last one.
    return group[static_cast<std::size_t>(((at + step) % n + n) % n)];
}

void TWideRadioButton::KeyDown(unsigned short& key, TShiftState shift) {
    TWideButtonControl::KeyDown(key, shift);
    int step = 0;
    if (key == VK_UP || key == VK_LEFT) step = -1;
    if (key == VK_DOWN || key == VK_RIGHT) step = 1;
    // Arrows with Alt or Ctrl are left to other handlers; the key is consumed only when handled.
    if (step == 0 || shift.Contains(ssAlt) || shift.Contains(ssCtrl)) return;
    key = 0;
    TWideRadioButton* next = Neighbour(step);
    // A button with no focusable sibling keeps its focus and check.
    if (!next || next == this) return;
    // The focus moves first, then the check follows it and fires that button's OnClick.
    next->SetFocus();
    next->SetChecked(true);
}

namespace checks {
void Register() { RegisterClasses({&TWideCheckBox::StaticClass(), &TWideRadioButton::StaticClass()}); }
}  // namespace checks

}  // namespace korvane
