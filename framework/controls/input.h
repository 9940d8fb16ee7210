// Input routing inside one window: the keyboard focus and the tab order, keys in their order
// (key preview, action shortcuts, Tab, the dialog keys Enter and Escape, then the focused
// control), and the mouse, captured by the control pressed until the button is released.
#pragma once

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
    void Mouse(const TDisplayEvent& e);
    // Runs the enabled action or menu item of the root's components whose shortcut matches.
    bool IsShortCut(unsigned short key, TShiftState shift);

private:
    TWinControl* KeyTarget();

    TWinControl& FRoot;
    TWinControl* FActiveControl = nullptr;
    TControl* FCapture = nullptr;
    TControl* FPressed = nullptr;
    bool FPressWasDouble = false;
    bool FSuppressChar = false;
};

}  // namespace korvane
