// TZRSplitter: a thin panel the user drags to resize one neighbouring control (FirstControl),
// keeping minimum sizes for it and for a second control. Aligned left or right it changes the
// first control's width, aligned top or bottom its height; any other alignment never drags.
#pragma once

#include "framework/core/component_ref.h"
#include "framework/widgets/extctrls.h"

namespace korvane {

class TZRSplitter : public TCustomPanel {
    PUBLISHED_CLASS(TZRSplitter)
public:
    explicit TZRSplitter(TComponent* owner);
    ~TZRSplitter() override;

    // Not owned; cleared when that control is destroyed.
    TControl* FirstControl() const { return FFirstControl; }
    void SetFirstControl(TControl* control) { FFirstControl = control; }
    // Not owned, never resized by the splitter: only its minimum size is kept.
    TControl* SecondControl() const { return FSecondControl; }
    void SetSecondControl(TControl* control) { FSecondControl = control; }
    // 0 or less: no minimum.
    int FirstControlMinSize() const { return FFirstControlMinSize; }
    void SetFirstControlMinSize(int size) { FFirstControlMinSize = size; }
    // The second control is never made smaller than this, in pixels.
    int SecondControlMinSize() const { return FSecondControlMinSize; }
    void SetSecondControlMinSize(int size) { FSecondControlMinSize = size; }
    // false: moving right (or down) enlarges the first control; true: moving left (or up) does.
    bool InvertResize() const { return FInvertResize; }
    void SetInvertResize(bool value) { FInvertResize = value; }

    // The horizontal-split shape, turned for a splitter that lies across (aligned top or bottom).
    TCursor CursorAt(TPoint p) const override;

    // A separator whose value is the first control's size (width across a vertical splitter,
    // height across a horizontal one) within the sizes the minimums leave.
    TAccRole AccRole() const override { return TAccRole::Separator; }
    TAccStates AccStates() const override;
    TAccInterfaces AccInterfaces() const override { return {TAccInterface::Value}; }
    bool AccValue(TAccValue& value) const override;
    bool AccSetValue(double value) override;

    // The drag replaces the framework's mouse handling: no mouse events of its own.
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

private:
    bool FResizing = false;   // one resize step runs
    bool FMouseHeld = false;  // between a left press and the release
    int FDragStart = 0;       // x (or y) of the press, in the splitter's coordinates
    TComponentRef<TControl> FFirstControl;
    TComponentRef<TControl> FSecondControl;
    int FFirstControlMinSize = 0;
    int FSecondControlMinSize = 0;
    bool FInvertResize = false;
};

namespace Zrsplitter {
void Register();
}  // namespace Zrsplitter

}  // namespace korvane
