// Input routing inside one window: the keyboard focus and the tab order, keys in their order
// (key preview, action shortcuts, Tab, the dialog keys Enter and Escape, then the focused
// control, last F1 for help), and the mouse, captured by the control pressed until the button is
// released.
#pragma once

#include <functional>

#include "framework/controls/controls.h"
#include "framework/platform/display.h"

namespace korvane {

class TInputRouter {
public:
    explicit TInputRouter(TWinControl& root) : FRoot(root) {}

    TWinControl* ActiveControl() const { return FActiveControl; }
    // Moves the focus; refused for a control of another window or one that cannot take it.
    void SetActiveControl(TWinControl* control);
    // Moves the focus to the next (or previous) tab stop after `from`, wrapping around.
    void SelectNext(TWinControl* from, bool forward);
    // Forgets whatever lies inside a control that leaves the window.
    void ControlDestroying(TControl* control);

    // `preview`: the root sees keys before the focused control (a form's KeyPreview).
    void KeyDown(unsigned short key, TShiftState shift, bool preview);
    void Char(char16_t ch, bool preview);
    void KeyUp(unsigned short key, TShiftState shift, bool preview);
    // Mouse presses, moves, releases and the wheel, at window coordinates.
    void Mouse(const TDisplayEvent& e);
    // The pointer left the window.
    void MouseLeft();
    // The control under the pointer (nullptr outside the window).
    TControl* Hover() const { return FHover; }
    // Cursor changed somewhere: give the pointer the shape of what it is over.
    void UpdateCursor();
    // Told whenever the control under the pointer changes, with the pointer's window position.
    std::function<void(TControl*, TPoint)> OnHoverChanged;
    // F1 that nobody took before: help about the focused control (the root when none is).
    std::function<void(TWinControl*)> OnHelpKey;
    // Runs the enabled action or menu item of the root's components whose shortcut matches.
    bool IsShortCut(unsigned short key, TShiftState shift);

private:
    TWinControl* KeyTarget();
    void SetHover(TControl* control, TPoint at);
    void Wheel(const TDisplayEvent& e);

    TWinControl& FRoot;
    TWinControl* FActiveControl = nullptr;
    TControl* FCapture = nullptr;
    TControl* FPressed = nullptr;
    bool FPressWasDouble = false;
    bool FSuppressChar = false;
    TControl* FHover = nullptr;
    TPoint FPointer;
    TCursor FShownCursor = crDefault;
};

}  // namespace korvane
