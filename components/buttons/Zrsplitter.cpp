/*
 * Turns left-button drags on the panel into size changes of FirstControl: along x when aligned
 * left or right, along y when aligned top or bottom. MouseDown records the press position,
 * MouseMove measures the offset from it, limits it by both minimums and sets the width or height,
 * and MouseUp ends the drag. FResizing keeps moves that arrive while the message pump runs from
 * starting a second step. The accessibility value reads and sets the same size within the same
 * limits.
 */
#include "components/buttons/Zrsplitter.h"

#include <algorithm>

#include "framework/controls/application.h"

namespace korvane {

namespace {

bool Vertical(TAlign a) { return a == alLeft || a == alRight; }
bool Horizontal(TAlign a) { return a == alTop || a == alBottom; }

}  // namespace

DEFINE_CLASS(TZRSplitter, TCustomPanel,
    b.Publish({"Cursor"}).Default(crHSplit);
    b.Publish({"Hint", "HelpType", "HelpKeyword", "HelpContext", "Align"});
    b.Property("InvertResize", &TZRSplitter::InvertResize, &TZRSplitter::SetInvertResize, false)
     .Property("FirstControl", &TZRSplitter::FirstControl, &TZRSplitter::SetFirstControl)
     .Property("SecondControl", &TZRSplitter::SecondControl, &TZRSplitter::SetSecondControl)
     .Property("FirstControlMinSize", &TZRSplitter::FirstControlMinSize, &TZRSplitter::SetFirstControlMinSize, 0)
     .Property("SecondControlMinSize", &TZRSplitter::SecondControlMinSize, &TZRSplitter::SetSecondControlMinSize, 0))

TZRSplitter::TZRSplitter(TComponent* owner) : TCustomPanel(owner) {
    SetBevelInner(bvNone);
    SetBevelOuter(bvLowered);
    SetBorderWidth(0);
    SetColor(clBlack);
    SetCursor(crHSplit);
}

TZRSplitter::~TZRSplitter() = default;

TCursor TZRSplitter::CursorAt(TPoint) const {
    // Only the default horizontal-split cursor is turned; any other cursor set on the splitter is
    // shown as it is.
    return Cursor() == crHSplit && Horizontal(Align()) ? crVSplit : Cursor();
}

void TZRSplitter::MouseDown(TMouseButton button, TShiftState, int x, int y) {
    if (button != mbLeft) return;
    if (Vertical(Align())) {
        FMouseHeld = true;
        FDragStart = x;
    } else if (Horizontal(Align())) {
        FMouseHeld = true;
        FDragStart = y;
    }
}

void TZRSplitter::MouseUp(TMouseButton, TShiftState, int, int) { FMouseHeld = false; }

void TZRSplitter::MouseMove(TShiftState, int x, int y) {
    TControl* first = FFirstControl;
    // No first control, no held button, or a step still pumping messages: the move is ignored.
    if (!first || !FMouseHeld || FResizing) return;
    FResizing = true;
    // The resize and the messages below run handlers, and one may free this splitter.
    TComponentRef<TZRSplitter> alive;
    alive = this;
    const TAlign align = Align();
    if (Vertical(align) || Horizontal(align)) {
        const bool vertical = Vertical(align);
        auto size = [vertical](const TControl& c) { return vertical ? c.Width() : c.Height(); };
        const int at = vertical ? x : y;
        // Press at 10 and move to 25: d is 15, or -15 with InvertResize.
        int d = FInvertResize ? FDragStart - at : at - FDragStart;
        // The second control's minimum first; the first control's minimum wins over it.
        if (TControl* second = FSecondControl; second && FSecondControlMinSize > 0 &&
                                               size(*second) - d < FSecondControlMinSize)
            d = size(*second) - FSecondControlMinSize;
        // With the second control 100 wide, its minimum 90 and d 15, d was cut to 10 above, so a
        // first control 50 wide becomes 60.
        int w = size(*first) + d;
        if (FFirstControlMinSize > 0 && w < FFirstControlMinSize) w = FFirstControlMinSize;
        // A long movement never asks for less than nothing.
        w = std::max(w, 0);
        if (vertical) first->SetWidth(w);
        else first->SetHeight(w);
        AccNotify(TAccEventKind::ValueChanged, this);
    }
    // Layout and repainting happen here.
    if (alive) Application->ProcessMessages();
    // Left alone when the splitter was freed during the pump, as the member no longer exists.
    if (alive) FResizing = false;
}

TAccStates TZRSplitter::AccStates() const {
    TAccStates s = TCustomPanel::AccStates();
    if (Vertical(Align())) s << TAccState::Vertical;
    if (Horizontal(Align())) s << TAccState::Horizontal;
    return s;
}

bool TZRSplitter::AccValue(TAccValue& value) const {
    const TControl* first = FFirstControl;
    const TAlign align = Align();
    if (!first || !(Vertical(align) || Horizontal(align))) return false;
    const bool vertical = Vertical(align);
    auto size = [vertical](const TControl& c) { return vertical ? c.Width() : c.Height(); };
    const int current = size(*first);
    // Upper bound: the current size plus what the second control can give up above its minimum, or
    // else the room left in the parent beside the splitter; never below the current size.
    int most = current;
    if (const TControl* second = FSecondControl)
        most += std::max(0, size(*second) - std::max(FSecondControlMinSize, 0));
    else if (Parent())
        most = std::max(current, vertical ? Parent()->ClientWidth() - Width() : Parent()->ClientHeight() - Height());
    // The step is one pixel, and a negative first minimum reads as 0.
    value = {double(current), double(std::max(FFirstControlMinSize, 0)), double(most), 1};
    return true;
}

bool TZRSplitter::AccSetValue(double v) {
    TAccValue range;
    if (!AccValue(range)) return false;
    // AccValue only succeeds with a first control and a side or top/bottom alignment, so `first`
    // is set and the else branch below is the height case.
    const int w = static_cast<int>(std::clamp(v, range.Minimum, range.Maximum));
    TControl* first = FFirstControl;
    if (Vertical(Align()))
        first->SetWidth(w);
    else
        first->SetHeight(w);
    AccNotify(TAccEventKind::ValueChanged, this);
    return true;
}

namespace Zrsplitter {
void Register() { RegisterComponents("Korvane", {&TZRSplitter::StaticClass()}); }
}  // namespace Zrsplitter

}  // namespace korvane
