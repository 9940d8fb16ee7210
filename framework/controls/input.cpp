#include "framework/controls/input.h"

#include <algorithm>
#include <vector>

namespace korvane {

namespace {

void CollectTabStops(TWinControl& parent, std::vector<TWinControl*>& out) {
    for (TWinControl* w : parent.TabList()) {
        if (!w->Visible() || !w->Enabled()) continue;
        if (w->TabStop()) out.push_back(w);
        CollectTabStops(*w, out);
    }
}

void CollectControls(TWinControl& parent, std::vector<TWinControl*>& out) {
    for (int i = 0; i < parent.ControlCount(); ++i)
        if (auto* w = dynamic_cast<TWinControl*>(parent.Controls(i))) {
            out.push_back(w);
            CollectControls(*w, out);
        }
}

}  // namespace

void TInputRouter::SetActiveControl(TWinControl* control) {
    if (control == FActiveControl) return;
    if (control && (control->RootWindow() != FRoot.AsWindow() || control == &FRoot || !control->CanFocus())) return;
    TWinControl* old = FActiveControl;
    // Both repaint before their handlers run: an OnExit handler may free either of them.
    if (old) old->Invalidate();
    if (control) control->Invalidate();
    // The new control holds the focus before the old one hears it lost it.
    FActiveControl = control;
    if (AccListening()) {
        if (old) AccNotifyState(old, TAccState::Focused, false);
        if (control) {
            AccNotifyState(control, TAccState::Focused, true);
            AccNotify(TAccEventKind::Focus, control);
        }
    }
    if (old) old->DoExit();
    if (control && FActiveControl == control) control->DoEnter();
}

void TInputRouter::SelectNext(TWinControl* from, bool forward) {
    std::vector<TWinControl*> stops;
    CollectTabStops(FRoot, stops);
    if (stops.empty()) return;
    // The focus inside a control that is no tab stop itself (a combo box's edit) counts as the
    // focus of the tab stop around it.
    auto it = stops.end();
    for (TWinControl* c = from; c && it == stops.end(); c = c->Parent()) it = std::find(stops.begin(), stops.end(), c);
    std::size_t next;
    if (it == stops.end()) {
        next = forward ? 0 : stops.size() - 1;
    } else {
        std::size_t i = static_cast<std::size_t>(it - stops.begin());
        next = forward ? (i + 1) % stops.size() : (i + stops.size() - 1) % stops.size();
    }
    SetActiveControl(stops[next]);
}

bool TInputRouter::IsShortCut(unsigned short key, TShiftState shift) {
    if (key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU) return false;
    TShortCut sc = ShortCut(key, shift);
    for (int i = 0; i < FRoot.ComponentCount(); ++i)
        if (auto* h = dynamic_cast<IShortCutHandler*>(FRoot.Components(i)); h && h->HandleShortCut(sc)) return true;
    return false;
}

void TInputRouter::ControlDestroying(TControl* control) {
    // A container going away takes its children with it: whatever points into it goes.
    auto inside = [control](const TControl* c) {
        for (; c; c = c->Parent())
            if (c == control) return true;
        return false;
    };
    if (inside(FCapture)) FCapture = nullptr;
    if (inside(FPressed)) FPressed = nullptr;
    if (inside(FActiveControl)) FActiveControl = nullptr;
    if (inside(FHover)) {
        FHover = nullptr;
        if (OnHoverChanged) OnHoverChanged(nullptr, FPointer);
    }
}

TWinControl* TInputRouter::KeyTarget() {
    // A focused control hidden or disabled since (itself or a parent) gets no more keys.
    if (FActiveControl && !FActiveControl->CanFocus()) FActiveControl = nullptr;
    return FActiveControl ? FActiveControl : &FRoot;
}

void TInputRouter::KeyDown(unsigned short key, TShiftState shift, bool preview) {
    FSuppressChar = false;
    if (preview) {
        FRoot.TWinControl::KeyDown(key, shift);
        if (key == 0) {
            FSuppressChar = true;
            return;
        }
    }
    if (IsShortCut(key, shift)) {
        FSuppressChar = true;
        return;
    }
    TWinControl* target = KeyTarget();
    bool plain = !shift.Contains(ssCtrl) && !shift.Contains(ssAlt);
    if (key == VK_TAB && plain && !target->WantsKey(key, shift)) {
        SelectNext(FActiveControl, !shift.Contains(ssShift));
        FSuppressChar = true;
        return;
    }
    if ((key == VK_RETURN || key == VK_ESCAPE) && !target->WantsKey(key, shift)) {
        std::vector<TWinControl*> all;
        CollectControls(FRoot, all);
        // The focused control first, so a focused button answers Enter itself.
        if (FActiveControl) all.insert(all.begin(), FActiveControl);
        for (TWinControl* w : all) {
            if (w->Showing() && w->EffectivelyEnabled() && w->DialogKey(key, shift)) {
                FSuppressChar = true;
                return;
            }
        }
    }
    if (target != &FRoot) {
        target->KeyDown(key, shift);
        if (key == 0) FSuppressChar = true;
    }
    // The handler may have freed the control: ask again who holds the focus.
    if (key == VK_F1 && plain && !shift.Contains(ssShift) && OnHelpKey) OnHelpKey(KeyTarget());
}

void TInputRouter::Char(char16_t ch, bool preview) {
    if (FSuppressChar) {
        FSuppressChar = false;
        return;
    }
    if (preview) {
        FRoot.TWinControl::KeyPress(ch);
        if (ch == 0) return;
    }
    TWinControl* target = KeyTarget();
    if (target != &FRoot) target->KeyPress(ch);
}

void TInputRouter::KeyUp(unsigned short key, TShiftState shift, bool preview) {
    if (preview) {
        FRoot.TWinControl::KeyUp(key, shift);
        if (key == 0) return;
    }
    TWinControl* target = KeyTarget();
    if (target != &FRoot) target->KeyUp(key, shift);
}

void TInputRouter::SetHover(TControl* control, TPoint at) {
    FPointer = at;
    if (control == FHover) return;
    TControl* old = FHover;
    FHover = control;
    // Either handler may free either control: ControlDestroying then clears FHover.
    if (old) old->MouseLeave();
    if (FHover == control && control) control->MouseEnter();
    if (OnHoverChanged) OnHoverChanged(FHover, at);
}

void TInputRouter::MouseLeft() {
    SetHover(nullptr, FPointer);
    UpdateCursor();
}

void TInputRouter::UpdateCursor() {
    // A control being dragged keeps its shape wherever the pointer goes (a splitter's arrows).
    TCursor shape = crDefault;
    TControl* over = FCapture ? FCapture : FHover;
    if (over) shape = over->CursorAt(FPointer - (over == &FRoot ? TPoint{} : over->FormOrigin()));
    for (TControl* c = over ? over->Parent() : nullptr; c && shape == crDefault; c = c->Parent()) shape = c->Cursor();
    if (shape == FShownCursor) return;
    FShownCursor = shape;
    Display().SetCursor(shape);
}

void TInputRouter::Wheel(const TDisplayEvent& e) {
    // The control under the pointer first, then its parents, until one uses the turn.
    for (TControl* c = FRoot.ControlAtPos({e.x, e.y}); c; c = c->Parent()) {
        if (!c->EffectivelyEnabled()) continue;
        const TPoint o = c == &FRoot ? TPoint{} : c->FormOrigin();
        if (c->MouseWheel(e.shift, e.delta, {e.x - o.X, e.y - o.Y})) return;
    }
}

void TInputRouter::Mouse(const TDisplayEvent& e) {
    if (e.kind == TDisplayEvent::MouseWheel) {
        Wheel(e);
        return;
    }
    SetHover(FRoot.ControlAtPos({e.x, e.y}), {e.x, e.y});
    UpdateCursor();
    TShiftState shift = e.shift;
    auto buttonState = [](TMouseButton b) { return b == mbLeft ? ssLeft : b == mbRight ? ssRight : ssMiddle; };
    TControl* target = FCapture;
    if (!target) target = FRoot.ControlAtPos({e.x, e.y});
    if (!target) return;
    TPoint o = target == &FRoot ? TPoint{} : target->FormOrigin();
    int x = e.x - o.X, y = e.y - o.Y;

    if (e.kind == TDisplayEvent::MouseDown) {
        if (!target->EffectivelyEnabled()) return;
        shift << buttonState(e.button);
        FCapture = target;
        FPressed = target;
        FPressWasDouble = shift.Contains(ssDouble);
        Display().CaptureMouse(true);
        if (auto* w = dynamic_cast<TWinControl*>(target); w && w != &FRoot && w->TabStop()) SetActiveControl(w);
        if (FCapture != target) return;  // the focus change removed it
        target->MouseDown(e.button, shift, x, y);
        if (FPressWasDouble && FPressed == target) target->DblClick();
    } else if (e.kind == TDisplayEvent::MouseMove) {
        if (target->EffectivelyEnabled()) target->MouseMove(shift, x, y);
    } else {
        FCapture = nullptr;
        Display().CaptureMouse(false);
        bool clicked = e.button == mbLeft && FPressed == target && !FPressWasDouble && Bounds(0, 0, target->Width(), target->Height()).Contains({x, y});
        if (!target->EffectivelyEnabled()) {
            FPressed = nullptr;
            return;
        }
        const bool context = e.button == mbRight && FPressed == target;
        target->MouseUp(e.button, shift, x, y);
        // MouseUp may have destroyed the control: ControlDestroying then cleared FPressed.
        clicked = clicked && FPressed == target;
        const bool stillThere = FPressed == target;
        FPressed = nullptr;
        if (clicked && target->EffectivelyEnabled()) target->Click();
        // The context menu comes with the release of the right button, over the control pressed.
        if (context && stillThere && Bounds(0, 0, target->Width(), target->Height()).Contains({x, y}))
            target->ContextPopup(target->ClientToScreen({x, y}));
        UpdateCursor();
    }
}

}  // namespace korvane
