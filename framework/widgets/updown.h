// The up-down control: two small arrow buttons, one above the other (or side by side), that step
// a position between Min and Max.
//
// A press on a button steps at once and, while the button is held with the pointer over it,
// again after kRepeatDelay ms and then every kRepeatInterval ms. Each step moves Position by
// Increment towards Max (the "next" button: up, or right) or Min ("previous": down, or left),
// stopping at the end or, with Wrap, going round to the other end; then OnClick tells which
// button it was, also when Position could not move (at Min or Max). A disabled up-down greys its
// arrows and ignores the mouse.
#pragma once

#include <memory>

#include "framework/controls/application.h"

namespace korvane {

enum class TUDOrientation { udHorizontal, udVertical };
using enum TUDOrientation;
PUBLISH_ENUM(TUDOrientation, "TUDOrientation", {{"udHorizontal", 0}, {"udVertical", 1}});

enum class TUDBtnType { btNext, btPrev };
using enum TUDBtnType;
PUBLISH_ENUM(TUDBtnType, "TUDBtnType", {{"btNext", 0}, {"btPrev", 1}});

// Sender and the button that stepped.
using TUDClickEvent = TEvent<TObject*, TUDBtnType>;

class TCustomUpDown : public TCustomControl {
    PUBLISHED_CLASS(TCustomUpDown)
public:
    explicit TCustomUpDown(TComponent* owner);
    ~TCustomUpDown() override;

    static constexpr int kRepeatDelay = 400;
    static constexpr int kRepeatInterval = 100;

    // The lowest Position.
    int Min() const { return FMin; }
    void SetMin(int v);
    // The highest Position.
    int Max() const { return FMax; }
    void SetMax(int v);
    // Kept within [Min, Max] (Max below Min counts as Min).
    int Position() const { return FPosition; }
    void SetPosition(int v);
    // How far one click moves Position.
    int Increment() const { return FIncrement; }
    void SetIncrement(int v) { FIncrement = v; }
    // Past an end, Position goes round to the other end instead of stopping.
    bool Wrap() const { return FWrap; }
    void SetWrap(bool v) { FWrap = v; }
    // Also swaps width and height, except while a form file is read.
    TUDOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TUDOrientation v);

    // Where each button lies, and which one is under a point (false: none).
    TRect ButtonRect(TUDBtnType button) const;
    bool ButtonAt(TPoint p, TUDBtnType& button) const;
    // The button the mouse holds down and whether the pointer is over it now.
    bool Pressed(TUDBtnType& button) const;

    // Steps as a click on `button` does, and raises OnClick.
    using TCustomControl::Click;
    virtual void Click(TUDBtnType button);

    // A step of either button; this replaces the plain click of other controls.
    TUDClickEvent OnClick;

    TAccRole AccRole() const override { return TAccRole::SpinButton; }
    TAccStates AccStates() const override;
    TAccInterfaces AccInterfaces() const override { return {TAccInterface::Value}; }
    bool AccValue(TAccValue& value) const override;
    bool AccSetValue(double value) override;

    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

protected:
    void Paint() override;
    void EnabledChanged() override;
    void VisibleChanged() override;

private:
    void CancelPress();
    void StartRepeat();
    void StopRepeat();
    void Repeat();
    int Clamped(long long v) const;

    int FMin = 0, FMax = 100, FPosition = 0, FIncrement = 1;
    bool FWrap = false;
    TUDOrientation FOrientation = udVertical;
    bool FHeld = false;      // a button is held down by the mouse
    TUDBtnType FHeldButton = btNext;
    bool FHot = false;       // the pointer is over the held button
    TTimerId FTimer = 0;
    std::shared_ptr<char> FLife = std::make_shared<char>();  // expires with the control
};

// A pair of arrow buttons that step Position between Min and Max.
class TUpDown : public TCustomUpDown {
    PUBLISHED_CLASS(TUpDown)
public:
    explicit TUpDown(TComponent* owner);
};

namespace updown {
// Makes TUpDown known to form files.
void Register();
}  // namespace updown

}  // namespace korvane
