/*
 * Implements the up-down control. Min, Max and Position are held so that Position stays within
 * [Min, max(Min, Max)], and every step goes through Click, which wraps or clamps, tells
 * accessibility about a change and raises OnClick. A left press marks a button held and hot, steps
 * once, then arms a delay timer that replaces itself with an interval timer driving Repeat.
 * MouseMove tracks whether the pointer is still over the held button. Release, disabling, hiding,
 * an orientation change and destruction end the press through CancelPress or StopRepeat. Paint has
 * the current style draw each half as a spin element.
 */
#include "framework/widgets/updown.h"

#include <algorithm>

#include "framework/widgets/style.h"

namespace korvane {

DEFINE_CLASS(TCustomUpDown, TCustomControl,
    b.Protected()
     // The range before the position, so that a form file's position fits when it is read.
     .Property("Min", &TCustomUpDown::Min, &TCustomUpDown::SetMin, 0)
     .Property("Max", &TCustomUpDown::Max, &TCustomUpDown::SetMax, 100)
     .Property("Position", &TCustomUpDown::Position, &TCustomUpDown::SetPosition, 0)
     .Property("Increment", &TCustomUpDown::Increment, &TCustomUpDown::SetIncrement, 1)
     .Property("Wrap", &TCustomUpDown::Wrap, &TCustomUpDown::SetWrap, false)
     .Property("Orientation", &TCustomUpDown::Orientation, &TCustomUpDown::SetOrientation, udVertical)
     .Event("OnClick", &TCustomUpDown::OnClick))

TCustomUpDown::TCustomUpDown(TComponent* owner) : TCustomControl(owner) {
    // The width comes from the style, so a replacement style's UpDownWidth decides the initial
    // width of a vertical up-down.
    SetBounds(0, 0, CurrentStyle().UpDownWidth(), 22);
    SetColor(clBtnFace);
}

// The timer callbacks capture this, so a pending repeat must be killed before the object goes.
TCustomUpDown::~TCustomUpDown() { StopRepeat(); }

int TCustomUpDown::Clamped(long long v) const {
    // Taking long long lets callers pass FPosition plus or minus FIncrement without int overflow.
    // The upper bound max(FMin, FMax) keeps std::clamp's low <= high rule and makes a Max below
    // Min count as Min: with Min 10 and Max 5, a value of 7 becomes 10.
    return static_cast<int>(std::clamp<long long>(v, FMin, std::max(FMin, FMax)));
}

void TCustomUpDown::SetMin(int v) {
    FMin = v;
    // Position is re-clamped at once, but unlike SetPosition no ValueChanged is sent here.
    FPosition = Clamped(FPosition);
}

void TCustomUpDown::SetMax(int v) {
    FMax = v;
    FPosition = Clamped(FPosition);
}

void TCustomUpDown::SetPosition(int v) {
    const int before = FPosition;
    FPosition = Clamped(v);
    // Only a real change is announced: SetPosition(150) with Max 100 and Position already 100
    // sends nothing.
    if (FPosition != before) AccNotify(TAccEventKind::ValueChanged, this);
}

TAccStates TCustomUpDown::AccStates() const {
    return TCustomControl::AccStates() +
           TAccStates{FOrientation == udHorizontal ? TAccState::Horizontal : TAccState::Vertical};
}

bool TCustomUpDown::AccValue(TAccValue& value) const {
    // The reported maximum is the same effective bound Clamped uses, so a reader never sees a
    // maximum below the minimum.
    value = {double(FPosition), double(FMin), double(std::max(FMin, FMax)), double(FIncrement)};
    return true;
}

bool TCustomUpDown::AccSetValue(double value) {
    // The cast truncates toward zero (3.9 becomes 3) before clamping; true is returned even when
    // the value was clamped.
    SetPosition(static_cast<int>(value));
    return true;
}

void TCustomUpDown::SetOrientation(TUDOrientation v) {
    if (v == FOrientation) return;
    // ButtonRect depends on the orientation, so a held button would otherwise point at a half that
    // has moved.
    CancelPress();
    FOrientation = v;
    // A 15 by 22 vertical up-down becomes 22 by 15. While loading, the bounds read from the form
    // file are left as they are.
    if (!ComponentState().Contains(csLoading)) SetBounds(Left(), Top(), Height(), Width());
    Invalidate();
}

TRect TCustomUpDown::ButtonRect(TUDBtnType button) const {
    // Example: vertical with h = 21 gives next 0..11 (11 pixels) and prev 11..21 (10 pixels).
    const int w = Width(), h = Height();
    // Next is the upper (vertical) or the right (horizontal) half; of an odd length the upper or
    // left button takes the extra pixel.
    if (FOrientation == udVertical)
        return button == btNext ? TRect{0, 0, w, (h + 1) / 2} : TRect{0, (h + 1) / 2, w, h};
    // Horizontal with w = 21 gives prev 0..11 and next 11..21, so the left button takes the extra
    // pixel.
    return button == btNext ? TRect{(w + 1) / 2, 0, w, h} : TRect{0, 0, (w + 1) / 2, h};
}

bool TCustomUpDown::ButtonAt(TPoint p, TUDBtnType& button) const {
    // When the point is in neither half, `button` is left untouched and false is returned.
    for (TUDBtnType b : {btNext, btPrev})
        if (ButtonRect(b).Contains(p)) {
            button = b;
            return true;
        }
    return false;
}

bool TCustomUpDown::Pressed(TUDBtnType& button) const {
    // `button` is filled in even when nothing is held, so callers must check the result.
    button = FHeldButton;
    return FHeld && FHot;
}

void TCustomUpDown::Click(TUDBtnType button) {
    // A negative Increment makes next step down and prev step up.
    const long long step = FIncrement;
    long long target = button == btNext ? FPosition + step : FPosition - step;
    const int top = std::max(FMin, FMax);
    // Wrap lands on the end itself, not by the overshoot: Min 0, Max 100, Position 98, Increment 5
    // gives 103, which becomes 0, not 3.
    if (FWrap && target > top) target = FMin;
    if (FWrap && target < FMin) target = top;
    const int before = FPosition;
    FPosition = Clamped(target);
    if (FPosition != before) AccNotify(TAccEventKind::ValueChanged, this);
    // Raised at the ends too: a companion steps its own value whatever the position does.
    OnClick(this, button);
}

// --- mouse ----------------------------------------------------------------------------------

void TCustomUpDown::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TUDBtnType which;
    // This ignores non-left buttons, a second press while one is held, a control that is not
    // effectively enabled, and points outside both halves.
    if (button == mbLeft && !FHeld && EffectivelyEnabled() && ButtonAt({x, y}, which)) {
        FHeld = true;
        FHot = true;
        FHeldButton = which;
        Invalidate();
        // OnClick may free the control. The weak copy of FLife expires with it, so no member is
        // touched afterwards.
        const std::weak_ptr<char> life = FLife;
        Click(which);
        if (life.expired()) return;  // the handler freed the control
        // The handler may also have ended the press, for example by disabling the control, so the
        // repeat starts only if the button is still held.
        if (FHeld) StartRepeat();
    }
    TCustomControl::MouseDown(button, shift, x, y);
}

void TCustomUpDown::MouseMove(TShiftState shift, int x, int y) {
    if (FHeld) {
        // Repaints only when the hot state flips, so dragging off the button pops it up and
        // dragging back presses it again.
        const bool hot = ButtonRect(FHeldButton).Contains({x, y});
        if (hot != FHot) {
            FHot = hot;
            Invalidate();
        }
    }
    TCustomControl::MouseMove(shift, x, y);
}

void TCustomUpDown::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    // Only a left release ends the press; other buttons just pass to the base class.
    if (button == mbLeft) CancelPress();
    TCustomControl::MouseUp(button, shift, x, y);
}

void TCustomUpDown::CancelPress() {
    StopRepeat();
    // The timer is stopped before this check, so a stray timer dies even when nothing is held.
    if (!FHeld) return;
    FHeld = false;
    FHot = false;
    Invalidate();
}

void TCustomUpDown::StartRepeat() {
    StopRepeat();
    // The delay timer kills itself, arms the interval timer and steps at once, so steps come 400,
    // 500, 600 ms after the press.
    FTimer = Application->SetTimer(kRepeatDelay, [this] {
        StopRepeat();
        FTimer = Application->SetTimer(kRepeatInterval, [this] { Repeat(); });
        // The step comes after FTimer holds the new id, so a Repeat that cancels the press also
        // kills the interval timer.
        Repeat();
    });
}

void TCustomUpDown::Repeat() {
    // The hold and the enabled state are checked on every tick, so a press ended elsewhere also
    // stops its timer here.
    if (!FHeld || !EffectivelyEnabled()) {
        CancelPress();
        return;
    }
    // Held but moved off the button: wait until the pointer comes back.
    if (FHot) Click(FHeldButton);
}

void TCustomUpDown::StopRepeat() {
    if (FTimer == 0) return;
    // The id is cleared whether or not Application still exists to kill the timer.
    if (Application) Application->KillTimer(FTimer);
    FTimer = 0;
}

void TCustomUpDown::EnabledChanged() {
    TCustomControl::EnabledChanged();
    // The base class runs first; a press in progress when the control is disabled is dropped and
    // repainted released.
    if (!Enabled()) CancelPress();
}

void TCustomUpDown::VisibleChanged() {
    TCustomControl::VisibleChanged();
    if (!Visible()) CancelPress();
}

// --- painting -------------------------------------------------------------------------------

void TCustomUpDown::Paint() {
    TCanvas& c = Canvas();
    const TStyle& style = CurrentStyle();
    const bool vertical = FOrientation == udVertical;
    for (TUDBtnType button : {btNext, btPrev}) {
        TElementStates states;
        if (!EffectivelyEnabled()) states << esDisabled;
        // The pressed look shows only while the pointer is over the held button, matching Pressed.
        if (FHeld && FHot && FHeldButton == button) states << esPressed;
        // Next maps to up or right and prev to down or left, the same halves ButtonRect gives
        // them.
        const TStyleElement element = vertical ? (button == btNext ? seSpinUp : seSpinDown)
                                               : (button == btNext ? seSpinRight : seSpinLeft);
        style.DrawElement(c, ButtonRect(button), element, states);
    }
}

// =============================================================================================

DEFINE_CLASS(TUpDown, TCustomUpDown,
    b.Publish({"Align", "Anchors", "Enabled", "Hint", "Min", "Max", "Position", "Increment", "Orientation",
               "ShowHint", "Visible", "Wrap", "OnClick"}))

TUpDown::TUpDown(TComponent* owner) : TCustomUpDown(owner) {}

namespace updown {
// Only TUpDown is registered; TCustomUpDown's properties stay protected.
void Register() { RegisterClasses({&TUpDown::StaticClass()}); }
}  // namespace updown

}  // namespace korvane
