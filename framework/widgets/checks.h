// Check boxes and radio buttons: a box or circle drawn by the style, and a caption beside it.
//
// The user toggles them with a click (pressed while the mouse is held over them) or with the space
// bar (pressed while it is down). Every change of the state, by the user or by code, fires OnClick,
// as the classic controls do; a radio button fires it only when it becomes checked.
#pragma once

#include "framework/widgets/style.h"

namespace korvane {

enum class TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };
using enum TCheckBoxState;
PUBLISH_ENUM(TCheckBoxState, "TCheckBoxState", {{"cbUnchecked", 0}, {"cbChecked", 1}, {"cbGrayed", 2}});

// What check boxes and radio buttons share: the caption, its side, the pressed look, the focus
// frame, and the mouse and space-bar handling that ends in Toggle.
class TWideButtonControl : public TWinControl {
    PUBLISHED_CLASS(TWideButtonControl)
public:
    explicit TWideButtonControl(TComponent* owner);

    // The text beside the box; "&" marks the accelerator.
    const WideString& Caption() const { return FCaption; }
    void SetCaption(const WideString& caption);
    // taRightJustify: the box at the left, the caption at its right (the usual look);
    // taLeftJustify: the caption at the left, the box at the right edge.
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment a);

    // Held down by the mouse (while over it) or by the space bar.
    bool Pressed() const { return (FMouseDown && FMouseInside) || FSpaceDown; }

    // A click by the user: Toggle. (The input routing calls it after a release over the control.)
    void Click() override;
    // The second click of a double click toggles again, as a single click would.
    void DblClick() override;
    void KeyDown(unsigned short& key, TShiftState shift) override;
    void KeyUp(unsigned short& key, TShiftState shift) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void DoExit() override;

    // Where the box and the caption lie in the control.
    TRect BoxRect() const;
    TRect CaptionRect() const;

    WideString AccName() const override;
    TAccStates AccStates() const override;
    TAccActions AccActions() const override;
    bool AccDoAction(TAccAction action) override;

protected:
    // What the user's click or space bar does.
    virtual void Toggle() = 0;
    // The element the style draws and its state, for Paint.
    virtual TStyleElement ElementKind() const = 0;
    virtual bool IsChecked() const = 0;
    virtual bool IsGrayed() const { return false; }
    void Paint() override;
    // Fires OnClick: the state changed.
    void Changed() { TWinControl::Click(); }

private:
    int BoxSize() const;

    WideString FCaption;
    TAlignment FAlignment = taRightJustify;
    bool FMouseDown = false;
    bool FMouseInside = false;
    bool FSpaceDown = false;
};

class TWideCustomCheckBox : public TWideButtonControl {
    PUBLISHED_CLASS(TWideCustomCheckBox)
public:
    explicit TWideCustomCheckBox(TComponent* owner);

    // Unchecked, checked, or grayed (neither; only when AllowGrayed or set by the program).
    TCheckBoxState State() const { return FState; }
    void SetState(TCheckBoxState state);
    // Whether the box is ticked (State is cbChecked).
    bool Checked() const { return FState == cbChecked; }
    void SetChecked(bool checked) { SetState(checked ? cbChecked : cbUnchecked); }
    // Whether the user's clicks pass through the grayed state (unchecked, checked, grayed, ...).
    bool AllowGrayed() const { return FAllowGrayed; }
    void SetAllowGrayed(bool v) { FAllowGrayed = v; }

    TAccRole AccRole() const override { return TAccRole::CheckBox; }

protected:
    void Toggle() override;
    TStyleElement ElementKind() const override;
    bool IsChecked() const override { return FState == cbChecked; }
    bool IsGrayed() const override { return FState == cbGrayed; }

private:
    TCheckBoxState FState = cbUnchecked;
    bool FAllowGrayed = false;
};

// A box ticked and cleared by clicks, with its caption beside it.
class TWideCheckBox : public TWideCustomCheckBox {
    PUBLISHED_CLASS(TWideCheckBox)
public:
    explicit TWideCheckBox(TComponent* owner);
};

// Among the radio buttons of one parent only one is checked: checking one unchecks the others.
// The arrow keys move the focus, and the check with it, to the previous or next radio button of
// the same parent (wrapping).
class TWideRadioButton : public TWideButtonControl {
    PUBLISHED_CLASS(TWideRadioButton)
public:
    explicit TWideRadioButton(TComponent* owner);

    // Whether this is the chosen button; checking it unchecks the others of its parent.
    bool Checked() const { return FChecked; }
    void SetChecked(bool checked);

    void KeyDown(unsigned short& key, TShiftState shift) override;

    TAccRole AccRole() const override { return TAccRole::RadioButton; }
    // The other radio buttons of its parent.
    std::vector<TAccessible*> AccMembers() const override;

protected:
    // The user never unchecks a radio button: only another one's check does.
    void Toggle() override { SetChecked(true); }
    TStyleElement ElementKind() const override;
    bool IsChecked() const override { return FChecked; }

private:
    // The radio button `step` places after this one among its siblings that can take the focus.
    TWideRadioButton* Neighbour(int step) const;

    bool FChecked = false;
};

namespace checks {
// Makes TWideCheckBox and TWideRadioButton known to form files.
void Register();
}  // namespace checks

}  // namespace korvane
